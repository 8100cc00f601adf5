// LevelConfigFuzzer: a fuzzed level configuration (assets/Levels/Configs) read as the game reads
// one, with its level's shipped level file, palette and map, and played a few seconds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Json.h"
#include "fuzz/FuzzLevelPlay.h"
#include "game/level/LevelFinding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::FuzzLevelPlay play;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The configuration of level N names map "LevelN"; it is read with level N's level file.
    const engine::Json json = engine::Json::parse(text, nullptr, false);
    const int level = fuzz::FuzzLevelPlay::LevelNamed(
        json.is_object() && json.contains("Map") && json["Map"].is_string()
            ? json["Map"].get_ref<const std::string&>()
            : std::string());
    const std::string file = game::LevelConfigLoader::ConfigPath(level) + ".json";
    const game::LevelConfigLoader::Result result =
        play.Loader().LoadWithConfigText(level, text, file);
    // A refusal always gives its reason.
    if (!result && !game::HasErrors(result.Findings)) {
        __builtin_trap();
    }
    if (result) {
        play.Play(level, *result.Config);
    }
    return 0;
}
