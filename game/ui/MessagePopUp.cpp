/*
 * Shows a message that either stays until hidden or fades away after a delay. Bus events open it
 * when the VIP booster is activated and close it when the booster is applied. Show keeps the
 * handle of the fade it starts so that Hide can cancel it.
 */
#include "game/ui/MessagePopUp.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextLabel.h"
#include "game/core/EventBus.h"
#include "game/core/ServiceContainer.h"

namespace game {

void MessagePopUp::Initialize() {
    // Views built without the game's services (tools, view tests) open only when asked.
    IEventBus* bus = ServiceContainer::Container().Find<IEventBus>();
    if (!bus) {
        return;
    }
    bus->Subscribe(EventHandler<BusterVipActivateEvent>(this, &MessagePopUp::ActivatedVipBuster));
    bus->Subscribe(EventHandler<BusterVipApplyEvent>(this, &MessagePopUp::ApplayedVipBuster));
}

void MessagePopUp::Show(const std::string& message, bool isAutoHide) {
    PopUpView::Show();
    messageText_->SetText(message);
    // A finished fade leaves the group at alpha 0, so it is restored on each show.
    canvasGroup_->SetAlpha(1);
    if (isAutoHide) {
        fadeRoutine_ = GetScene().Routines().Start(Object(), FadeOutAfterDelay());
    }
}

void MessagePopUp::Hide() {
    // A fade left running would later hide a pop-up that had been opened again.
    if (fadeRoutine_) {
        GetScene().Routines().Stop(fadeRoutine_);
        fadeRoutine_ = {};
    }
    PopUpView::Hide();
}

void MessagePopUp::ActivatedVipBuster(const BusterVipActivateEvent& event) {
    // The view's own text wins over the event's; without auto-hide it stays until something hides
    // it.
    Show(vipBusterMessage_.empty() ? event.Message : vipBusterMessage_, false);
}

void MessagePopUp::ApplayedVipBuster(const BusterVipApplyEvent&) {
    Hide();
}

bool MessagePopUp::IsFading() const {
    return fadeRoutine_ && GetScene().Routines().IsRunning(fadeRoutine_);
}

// Ends through PopUpView::Hide, since this class's Hide would stop the routine from inside itself.
engine::Routine MessagePopUp::FadeOutAfterDelay() {
    co_await engine::WaitSeconds{delayBeforeFade_};
    const engine::FrameTime& clock = GetScene().Time();
    // Read after the delay, so the wait does not count as fading. With a fade of 0.5 seconds,
    // 0.125 seconds later alpha is 0.75.
    const double start = clock.time;
    while (clock.time < start + fadeDuration_) {
        canvasGroup_->SetAlpha(1 - static_cast<float>((clock.time - start) / fadeDuration_));
        co_await engine::NextFrame{};
    }
    canvasGroup_->SetAlpha(0);
    // The handle is kept: a later Hide stops a routine that has already ended, which is harmless.
    PopUpView::Hide();
}

}  // namespace game
