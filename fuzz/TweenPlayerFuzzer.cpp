// TweenPlayerFuzzer: builds a template from arbitrary bytes, as views and prefabs carry tween
// players, and drives each player in it on the virtual clock: play, pause, resume, rewind,
// play backward, complete, reset, and destroy while playing.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ObjectHandle.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "fuzz/FuzzGame.h"
#include "tarnivo/TweenPlayer.h"

namespace {

using tarnivo::TweenPlayer;

constexpr int kFramesOfPlay = 10;
constexpr int kFramesOfPause = 3;
// Long enough for most authored steps to end.
constexpr int kFramesToEnd = 60;

// A player is reached by its object's handle each time: any step may destroy any object.
class Players {
public:
    Players(engine::SceneObject& root, fuzz::FuzzGame& game) : game_(game) {
        std::vector<TweenPlayer*> players;
        root.GetComponentsInChildren(players, true);
        for (TweenPlayer* player : players) {
            objects_.push_back(player->Object().Handle());
        }
    }

    // `act` on each player still there, then `frames` frames.
    void Each(const std::function<void(TweenPlayer&)>& act, int frames) {
        for (const engine::ObjectHandle& handle : objects_) {
            engine::SceneObject* object = handle.Get();
            if (TweenPlayer* player = object ? object->GetComponent<TweenPlayer>() : nullptr) {
                act(*player);
            }
        }
        game_.Run(frames);
    }

private:
    fuzz::FuzzGame& game_;
    std::vector<engine::ObjectHandle> objects_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    fuzz::FuzzGame game;
    std::string error;
    engine::SceneObject* root = game.GetRuntime().Scenes().InstantiateText(
        text, std::string(fuzz::FuzzGame::kInputFile), nullptr, &error);
    if (!root) {
        return 0;
    }
    const engine::ObjectHandle rootHandle = root->Handle();
    Players players(*root, game);
    game.Run(kFramesOfPlay);
    players.Each([](TweenPlayer& p) { p.Play(); }, kFramesOfPlay);
    players.Each([](TweenPlayer& p) { p.Pause(); }, kFramesOfPause);
    players.Each([](TweenPlayer& p) { p.TogglePause(); }, kFramesOfPlay);
    players.Each([](TweenPlayer& p) { p.Rewind(true); }, 1);
    players.Each(
        [](TweenPlayer& p) {
            p.PlayDirection = tarnivo::PlayType::Backward;
            p.Play();
        },
        kFramesOfPlay);
    players.Each([](TweenPlayer& p) { p.Complete(true); }, 1);
    players.Each([](TweenPlayer& p) { p.Rewind(false); }, 1);
    players.Each(
        [](TweenPlayer& p) {
            p.PlayDirection = tarnivo::PlayType::Forward;
            p.Play();
        },
        kFramesToEnd);
    players.Each([](TweenPlayer& p) { p.ResetToInitialState(); }, 1);
    players.Each([](TweenPlayer& p) { p.Play(); }, kFramesOfPause);
    if (engine::SceneObject* object = rootHandle.Get()) {
        game.GetScene().Destroy(*object);
    }
    game.Run(1);
    return 0;
}
