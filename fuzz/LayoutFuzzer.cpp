// LayoutFuzzer: a fuzzed map layout (assets/Levels/Layouts) read and made into a map template as
// `railbox levels make-map` does, and the template written out. Every refusal names the file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/level/LevelAssetReader.h"
#include "game/level/LevelFinding.h"
#include "tools/levels/MapLayout.h"
#include "tools/levels/MapMaker.h"
#include "tools/levels/TemplateText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string file = "Levels/Layouts/Fuzzed.json";
    game::LevelFindings findings;
    if (const auto json = game::LevelAssetReader::ParseText(text, file, findings)) {
        if (const auto layout = tools::MapLayout::Read(*json, file, findings)) {
            if (const auto made = tools::MapMaker::Make(*layout, file, findings)) {
                if (tools::TemplateText::Format(made->Map).empty()) {
                    __builtin_trap();
                }
            }
        }
    }
    for (const game::LevelFinding& finding : findings) {
        if (finding.File != file) {
            __builtin_trap();
        }
    }
    return 0;
}
