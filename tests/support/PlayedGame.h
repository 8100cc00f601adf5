// PlayedGame: the booted game played as a player plays it: into a stored level through the
// loading screen, taps at the screen points that show a train, presses of the screen's buttons
// and of the rewarded video's close button, and the readings of the top bar.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "engine/ads/RewardedVideoOverlay.h"
#include "engine/core/Scene.h"
#include "engine/render/WorldRenderer.h"
#include "engine/tracks/PathFollower.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/core/LevelParameters.h"
#include "game/economy/CurrencyRepository.h"
#include "game/economy/ICurrencyService.h"
#include "game/flow/GameplayState.h"
#include "game/trains/TrainEngine.h"
#include "game/trains/TrainHandler.h"
#include "game/trains/WaitingPathController.h"
#include "game/ui/GameplayView.h"
#include "game/ui/PopUpView.h"
#include "game/world/EntryPoint.h"
#include "game/world/Map.h"
#include "tests/support/BootedGame.h"
#include "tests/support/PressButton.h"
#include "tools/harness/VirtualClock.h"

namespace game {

class PlayedGame : public BootedGame {
protected:
    // A pop-up shown now takes presses after this long.
    static constexpr float kPopUpAppears = PopUpView::kDefaultInputGuard + 0.05f;

    explicit PlayedGame(std::filesystem::path assets = RAILBOX_ASSETS_DIR,
                        const Stored& stored = {})
        : BootedGame(std::move(assets), stored) {}

    // Through the loading screen into the stored level, built.
    void Play(int level) {
        LevelParameters::SetLevelNumber(level);
        Run(5);
        ASSERT_TRUE(InState<GameplayState>());
        ASSERT_NE(Entry().Map(), nullptr);
        ASSERT_NE(Entry().GetTrainHandler(), nullptr);
    }
    EntryPoint& Entry() { return *runtime.GetScene().FindObjectOfType<EntryPoint>(); }
    TrainHandler& Handler() { return *Entry().GetTrainHandler(); }

    bool RunUntil(const std::function<bool()>& condition, float seconds) {
        return VirtualClock::RunUntil([this] { runtime.Step(); }, condition, seconds);
    }

    // A press and release where the screen shows `world`, as a player's finger gives them.
    void TapAt(engine::Vec3 world) {
        const std::optional<engine::Camera> camera =
            engine::WorldRenderer::CameraOf(runtime.GetScene(), device.ScreenSize());
        ASSERT_TRUE(camera.has_value());
        const engine::Vec2 point = camera->WorldToScreen(world);
        runtime.Pointer({engine::PointerEvent::Kind::Down, point});
        runtime.Pointer({engine::PointerEvent::Kind::Up, point});
    }
    // A train standing where a tap starts it, if any.
    TrainEngine* ReadyTrain() {
        for (TrainEngine* train : Handler().ActiveEngines()) {
            if (train->CanBeInteracted() && !train->Follower()->Follow()) {
                return train;
            }
        }
        return nullptr;
    }
    // Taps each train as it stands ready, while the moving limit has room, until `done`.
    bool TapTrainsUntil(const std::function<bool()>& done, float seconds) {
        return RunUntil(
            [&] {
                if (done()) {
                    return true;
                }
                TrainEngine* train = ReadyTrain();
                if (train && Handler().CountTrains() < Handler().MaxCountTrains()) {
                    TapAt(train->GetTransform().Position());
                }
                return false;
            },
            seconds);
    }

    // A loss as the waiting path raises it when a train finds every place taken.
    void Lose() { Entry().Map()->WaitingPathController->OnGameOver.Invoke(); }

    // The rewarded video on screen, closed by its close button once `watched` seconds have
    // played.
    void WatchVideo(float watched) {
        engine::RewardedVideoOverlay* overlay = nullptr;
        ASSERT_TRUE(RunUntil(
            [&] {
                overlay = runtime.GetScene().FindObjectOfType<engine::RewardedVideoOverlay>();
                return overlay != nullptr;
            },
            10));
        Run(watched);
        Click(*overlay->Object().Find("Close")->GetComponent<engine::Button>());
    }
    // Whether a rewarded video is on screen now.
    bool VideoShown() {
        return runtime.GetScene().FindObjectOfType<engine::RewardedVideoOverlay>() != nullptr;
    }

    static void Click(engine::Button& button) { tests::PressButton(button); }
    // A finger's press and release on the middle of the button as the screen shows it now
    // (a pop-up scaling in draws it smaller): whatever lies on top there takes them.
    void PressOnScreen(const engine::Button& button) {
        runtime.Ui().Layout(runtime.Ui().Viewport());
        const engine::RectF rect = button.Object().GetComponent<engine::RectTransform>()->Rect();
        const engine::Vec2 middle{rect.x + rect.w / 2, rect.y + rect.h / 2};
        runtime.Pointer({engine::PointerEvent::Kind::Down, middle});
        runtime.Pointer({engine::PointerEvent::Kind::Up, middle});
    }

    std::string TrucksText() {
        return View<GameplayView>()
            .Object()
            .Find("SafeArea/TopBar/Trucks")
            ->GetComponent<engine::TextLabel>()
            ->Text();
    }
    int Coins() { return Stock(CurrencyType::hard_curr).CurrencyCount(); }
    CurrencyRepository& Stock(CurrencyType type) {
        return ServiceContainer::Container().Get<ICurrencyService>()->Get(type);
    }
};

}  // namespace game
