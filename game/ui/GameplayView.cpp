/*
 * Passes button presses on through events and lets bus messages drive the vignette and the
 * capacity effect. Initialize wires the buttons to the events and remembers the counter's authored
 * color, so it has to run before the first Show. Show then swaps the actions behind those events,
 * which lets it be called again for another level without stacking its callbacks. Fades run as
 * routines on the view's own object.
 */
#include "game/ui/GameplayView.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/core/EventBus.h"
#include "game/core/LevelParameters.h"
#include "game/ui/WaitingTrackPanel.h"

namespace game {
namespace {

// Clears first so that repeated shows leave one listener. An empty action leaves the event with no
// listener, and a press then does nothing.
void ReplaceWith(engine::Event<>& event, std::function<void()> action) {
    event.Clear();
    if (action) {
        event.Subscribe(std::move(action));
    }
}

// The lambda keeps a reference to the booster, a member of the view, and looks up its listeners at
// press time. Show can therefore replace them without touching the button.
void BindBooster(BusterData& booster) {
    if (booster.Button) {
        booster.Button->OnClick.Subscribe([&booster] { booster.InvokeEvent(); });
    }
}

}  // namespace

void GameplayView::Initialize() {
    settingsButton_->OnClick.Subscribe([this] { OnSettings.Invoke(); });
    restartButton_->OnClick.Subscribe([this] { OnRestart.Invoke(); });
    BindBooster(BonusVip);
    BindBooster(BonusAddCount);
    if (countWagons_) {
        // Taken before UpdateCountTrains can paint the counter; read later, the limit color might
        // be kept as the normal one.
        textColorCountWagons_ = countWagons_->GetColor();
    }
}

void GameplayView::Show(ISubscriber& eventBus, std::function<void()> settingsClickAction,
                        std::function<void()> restartActionClick, std::function<void()> onBonusVip,
                        std::function<void()> onBonusAddCount) {
    BaseView::Show();
    // Must be set before SubscribeBusEvents, which reaches the bus through this pointer.
    eventBus_ = &eventBus;
    ReplaceWith(OnSettings, std::move(settingsClickAction));
    ReplaceWith(OnRestart, std::move(restartActionClick));
    // Removed whether or not a new callback comes, so a null argument does not leave the previous
    // level's action in place.
    BonusVip.RemoveListener();
    BonusAddCount.RemoveListener();
    SubscribeBusEvents();
    if (onBonusVip) {
        BonusVip.Subscribe(std::move(onBonusVip));
    }
    if (onBonusAddCount) {
        BonusAddCount.Subscribe(std::move(onBonusAddCount));
    }
    levelNumberText_->SetText("Level " + std::to_string(LevelParameters::LevelNumber()));
    // The level tells each booster its state once it is built.
    BonusVip.Conceal();
    BonusAddCount.Conceal();
    // Left over from a level that ended while the VIP booster was armed.
    if (vignette_ && vignette_->IsActiveAndEnabled()) {
        StartFade(false);
    }
}

void GameplayView::WatchLevel(WaitingPathController* controller,
                              std::function<void()> buyExtraPlace) {
    if (waitingTrack_) {
        waitingTrack_->Watch(controller, std::move(buyExtraPlace));
    }
}

void GameplayView::SubscribeBusEvents() {
    // Equal handlers of this view replace each other, so a second show adds nothing.
    const EventHandler<BusterVipActivateEvent> activate(this, &GameplayView::ActivateVignette);
    const EventHandler<BusterVipApplyEvent> deactivate(this, &GameplayView::DeactivateVignette);
    const EventHandler<BusterAddMaxActivateEvent> spawn(this, &GameplayView::SpawnMaxCapacityImage);
    eventBus_->Unsubscribe(activate);
    eventBus_->Unsubscribe(deactivate);
    eventBus_->Unsubscribe(spawn);
    eventBus_->Subscribe(activate);
    eventBus_->Subscribe(deactivate);
    eventBus_->Subscribe(spawn);
}

void GameplayView::UpdateCountTrains(int count, int maxCount) {
    if (!countWagons_) {
        return;
    }
    countWagons_->SetText(std::to_string(count) + "/" + std::to_string(maxCount));
    // Reaching the limit is enough: 4/5 keeps the authored color, while 5/5 and 6/5 turn red.
    countWagons_->SetColor(count >= maxCount ? kCounterAtLimitColor : textColorCountWagons_);
}

void GameplayView::SetColorLevelText(engine::Color levelTextColor) {
    levelNumberText_->SetColor(levelTextColor);
}

void GameplayView::ActivateVignette(const BusterVipActivateEvent&) {
    StartFade(true);
}

void GameplayView::DeactivateVignette(const BusterVipApplyEvent&) {
    StartFade(false);
}

void GameplayView::SpawnMaxCapacityImage(const BusterAddMaxActivateEvent&) {
    // Without a canvas the effect is placed under the view itself. A failed instantiation is
    // logged and play goes on.
    engine::SceneObject& parent = Canvas() ? Canvas()->Object() : Object();
    std::string error;
    // The effect ends itself; the view keeps no reference to it.
    if (!engine::Platform::Scenes().Instantiate(maxCapacityTemplate_, &parent, &error)) {
        engine::Log::Error(error);
    }
}

void GameplayView::StartFade(bool fadeIn) {
    // A fade still running is not stopped: the later one finishes last.
    GetScene().Routines().Start(Object(), FadeVignette(fadeIn, kVignetteFadeDuration));
}

// Alpha moves linearly between fixed ends, whatever it was before. With a duration of 0.5, a fade
// out at 0.125 seconds gives 1 + 0.25 * (0 - 1) = 0.75.
engine::Routine GameplayView::FadeVignette(bool fadeIn, float duration) {
    vignette_->Object().SetActive(true);
    const float start = fadeIn ? 0.0f : 1.0f;
    const float target = fadeIn ? 1.0f : 0.0f;
    // Read once, so a tint set on the vignette during the fade is overwritten by the next step.
    engine::Color color = vignette_->GetColor();
    for (float timer = 0; timer < duration;) {
        color.a = start + std::clamp(timer / duration, 0.0f, 1.0f) * (target - start);
        vignette_->SetColor(color);
        timer += GetScene().Time().deltaTime;
        co_await engine::NextFrame{};
    }
    // The loop ends without drawing the last step, so the exact target is set here.
    color.a = target;
    vignette_->SetColor(color);
    if (!fadeIn) {
        vignette_->Object().SetActive(false);
    }
}

}  // namespace game
