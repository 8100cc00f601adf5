// PaletteFuzzer: a fuzzed colour palette (assets/Palettes) read as the game reads one, looked up
// as the authoring drop-down and the box spawner look it up, and played as the palette of a
// shipped level: its configuration and level file merged as the loader merges them.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Json.h"
#include "fuzz/FuzzLevelPlay.h"
#include "game/core/ConstantValues.h"
#include "game/level/LevelAssetReader.h"
#include "game/level/LevelFinding.h"
#include "game/level/MaterialSo.h"

namespace {

constexpr std::string_view kPaletteName = "Default";

// Every key finds its own entry, and the drop-down offers each key once after "None".
void CheckLookUps(const game::MaterialSo& palette) {
    const std::vector<std::string> choices = palette.GetColorKeysForDropdown();
    if (choices.size() != (palette.MaterialsData.empty() ? 1 : palette.MaterialsData.size() + 1)) {
        __builtin_trap();
    }
    for (const auto& [key, entry] : palette.MaterialsData) {
        if (palette.GetMaterialDataByName(key) != &entry) {
            __builtin_trap();
        }
    }
}

// The shipped level `level` with `palette` in place of its own, or nothing when it is refused.
std::optional<game::LevelConfig> LevelWith(fuzz::FuzzLevelPlay& play, int level,
                                           game::MaterialSo palette) {
    game::LevelFindings findings;
    std::optional<game::LevelConfig> config = play.Loader().LoadConfig(level, findings);
    const std::string file = game::LevelConfigLoader::LevelFilePath(level) + ".json";
    const std::optional<std::string> text =
        play.Harness().Resources().LoadText(game::LevelConfigLoader::LevelFilePath(level));
    if (!config || !text) {
        return std::nullopt;
    }
    const auto json = game::LevelAssetReader::ParseText(*text, file, findings);
    auto data = json ? game::LevelAssetReader::ReadLevelFile(*json, file, findings) : std::nullopt;
    if (!data) {
        return std::nullopt;
    }
    config->MaterialSo = std::move(palette);
    return game::LevelAssetReader::Merge(std::move(*config), std::move(*data), nullptr, file,
                                         findings);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::FuzzLevelPlay play;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    game::LevelFindings findings;
    std::optional<game::MaterialSo> palette = game::LevelConfigLoader::ReadPaletteText(
        kPaletteName, text, game::LevelConfigLoader::PalettePath(kPaletteName) + ".json", findings);
    if (!palette) {
        // A refusal always gives its reason.
        if (!game::HasErrors(findings)) {
            __builtin_trap();
        }
        return 0;
    }
    CheckLookUps(*palette);
    // The text's length picks the level, so the palette meets every level's colours and a
    // crash replays from its input alone.
    const int level = 1 + static_cast<int>(size % game::ConstantValues::MaxLevel);
    if (const auto config = LevelWith(play, level, std::move(*palette))) {
        play.Play(level, *config);
    }
    return 0;
}
