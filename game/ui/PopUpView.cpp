/*
 * Opens a view by setting its scale target to zero and tweening it to full size, then calls
 * ViewOpen when the tween completes. Hide kills that tween before the base view hides. Unscaled
 * time lets the pop-up open while game time stands still.
 */
#include "game/ui/PopUpView.h"

#include "engine/core/Platform.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenEngine.h"

namespace game {

engine::Transform& PopUpView::ScaleTarget() const {
    return scaleTarget_ ? *scaleTarget_ : GetTransform();
}

void PopUpView::Show() {
    BaseView::Show();
    ScaleTarget().SetLocalScale(engine::Vec3::Uniform(0));
    ChangeScale(1, [this] { ViewOpen(); });
}

void PopUpView::Hide() {
    // Kill finds the tween by its target, so the scale target must not be swapped while a scale-in
    // runs.
    engine::Platform::Tweens().Kill(&ScaleTarget());
    BaseView::Hide();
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
