// FuzzLevelPlay: the game scene of the level targets, made once and kept across iterations: a
// level read from a fuzzed file is started on it as the restart button starts a level again
// (which plays as a fresh start) and played a few seconds on the virtual clock, tapping the
// first trains that stand ready.
#pragma once

#include <string_view>

#include "game/level/LevelConfig.h"
#include "game/level/LevelConfigLoader.h"
#include "tools/harness/GameHarness.h"

namespace game {
class Map;
}

namespace fuzz {

class FuzzLevelPlay {
public:
    // Seconds of virtual time each level is played.
    static constexpr float kPlaySeconds = 3;
    static constexpr int kMostTaps = 2;

    FuzzLevelPlay();

    // The level numbered N when `name` reads "LevelN" for a shipped level, else level 1: a
    // level file or a configuration is read with the other files of its own level.
    static int LevelNamed(std::string_view name);

    // Clears what the previous iteration left on the entry point and starts `config` as level
    // `level` on it; when it starts, plays it. A refused level is not played.
    void Play(int level, const game::LevelConfig& config);
    // The same on `map`, built under the entry point's gameplay parent: it replaces the current
    // map and `config` is played on it.
    void PlayOn(game::Map& map, int level, const game::LevelConfig& config);

    game::GameHarness& Harness() { return harness_; }
    const game::LevelConfigLoader& Loader() const { return loader_; }

private:
    void Clear();
    void Run();
    // Taps one tappable train at a trail head if the moving limit has room; true if it did.
    bool TapOne();

    game::GameHarness harness_;
    game::LevelConfigLoader loader_;
};

}  // namespace fuzz
