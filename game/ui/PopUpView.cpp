/*
 * Showing runs two tweens side by side: one grows the scale target from zero to 1 and then calls
 * ViewOpen, the other moves nothing and only waits before it makes the input group interactable
 * again. The scale-in is killed through its transform and the wait through the address of
 * inputGuard_, so hiding can end both.
 */
#include "game/ui/PopUpView.h"

#include <algorithm>

#include "engine/core/Platform.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

engine::Transform& PopUpView::ScaleTarget() const {
    return scaleTarget_ ? *scaleTarget_ : GetTransform();
}

float PopUpView::InputGuard() const {
    // With the defaults, max(0.4, 0.2) gives 0.4 s; a scale-in of 0.6 s would raise it to 0.6.
    return std::max(inputGuard_, duration_);
}

bool PopUpView::TakesPresses() const {
    return !inputGroup_ || inputGroup_->Interactable();
}

void PopUpView::Show() {
    BaseView::Show();
    ScaleTarget().SetLocalScale(engine::Vec3::Uniform(0));
    ChangeScale(1, [this] { ViewOpen(); });
    GuardInput();
}

void PopUpView::Hide() {
    engine::Platform::Tweens().Kill(&ScaleTarget());
    engine::Platform::Tweens().Kill(&inputGuard_);
    BaseView::Hide();
}

// On unscaled time as the scale-in, so a paused game does not keep the buttons asleep.
void PopUpView::GuardInput() {
    if (!inputGroup_) {
        return;
    }
    // A wait left from an earlier Show would otherwise wake the buttons too soon.
    engine::Platform::Tweens().Kill(&inputGuard_);
    inputGroup_->SetInteractable(false);
    engine::Platform::Tweens()
        .Value(0, 1, InputGuard(), [](float) {})
        .SetId(&inputGuard_)
        .SetTarget(Object().Handle())
        .SetUpdate(engine::TimeKind::Unscaled)
        .OnComplete([this] { inputGroup_->SetInteractable(true); });
}

void PopUpView::ChangeScale(float endValue, std::function<void()> callback) {
    engine::Platform::Tweens()
        .Scale(ScaleTarget(), endValue, duration_)
        .SetEase(curve_)
        .SetUpdate(engine::TimeKind::Unscaled)
        .OnComplete([callback = std::move(callback)] {
            if (callback) {
                callback();
            }
        });
}

}  // namespace game
