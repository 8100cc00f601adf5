// FuzzGame: the game booted headless (game::HeadlessGame) for one fuzz input: the shipped assets,
// memory preferences, a test device, the game's components and empty registries. A target makes
// one per input, so nothing an input did reaches the next and a crash replays from its input
// alone.
#pragma once

#include <string_view>

#include "engine/runtime/Runtime.h"
#include "tools/harness/HeadlessGame.h"

namespace fuzz {

class FuzzGame {
public:
    // The file name a fuzzed text is read as, so messages name it as they would a file's.
    static constexpr std::string_view kInputFile = "fuzz-input.json";

    FuzzGame();
    FuzzGame(const FuzzGame&) = delete;
    FuzzGame& operator=(const FuzzGame&) = delete;

    engine::Runtime& GetRuntime() { return game_.Runtime(); }
    engine::Scene& GetScene() { return game_.Runtime().GetScene(); }

    // The game as the first scene boots it; the UI root its views are made under, or nullptr
    // when the boot failed.
    engine::SceneObject* Boot();
    // Whole frames of the fixed step on the virtual clock.
    void Run(int frames);

private:
    game::HeadlessGame game_;
};

}  // namespace fuzz
