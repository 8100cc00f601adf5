// LevelFileFuzzer: a fuzzed level file (assets/Levels/Json: trains and boxes) read as the game
// reads one, merged into its level's shipped configuration with its palette and map, and played
// a few seconds.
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
    // Level N's file names map "LevelN"; it is read with level N's configuration.
    const engine::Json json = engine::Json::parse(text, nullptr, false);
    const int level = fuzz::FuzzLevelPlay::LevelNamed(
        json.is_object() && json.contains("MapName") && json["MapName"].is_string()
            ? json["MapName"].get_ref<const std::string&>()
            : std::string());
    const std::string file = game::LevelConfigLoader::LevelFilePath(level) + ".json";
    const game::LevelConfigLoader::Result result =
        play.Loader().LoadWithLevelText(level, text, file);
    // A refusal always gives its reason.
    if (!result && !game::HasErrors(result.Findings)) {
        __builtin_trap();
    }
    if (result) {
        play.Play(level, *result.Config);
    }
    return 0;
}
