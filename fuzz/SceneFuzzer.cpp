// SceneFuzzer: loads a scene from arbitrary bytes as the first scene is loaded, and steps it a
// second headless on the virtual clock, with a trip to the background and back.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/SceneManager.h"
#include "fuzz/FuzzGame.h"

namespace {

constexpr const char* kSceneName = "Fuzz";
constexpr int kFramesToRun = 60;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    fuzz::FuzzGame game;
    std::string error;
    if (!game.GetRuntime().Scenes().LoadSceneText(
            kSceneName, text, std::string(fuzz::FuzzGame::kInputFile), &error)) {
        return 0;
    }
    game.Run(kFramesToRun);
    game.GetRuntime().ApplicationPause(true);
    game.Run(1);
    game.GetRuntime().ApplicationPause(false);
    game.Run(kFramesToRun);
    return 0;
}
