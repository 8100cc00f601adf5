// PopUpView: a view that scales in from nothing when shown, on unscaled time.
#pragma once

#include <functional>

#include "engine/tween/AnimationCurve.h"
#include "engine/tween/TweenHandle.h"
#include "game/ui/BaseView.h"

namespace engine {
class Transform;
}

namespace game {

class PopUpView : public BaseView {
public:
    static constexpr float kDefaultDuration = 0.2f;

    using BaseView::Show;
    void Show() override;
    // Ends a scale-in still running, so a pop-up closed quickly does not open again by itself.
    void Hide() override;

    void SetScaleTarget(engine::Transform* target) { scaleTarget_ = target; }
    void SetDuration(float seconds) { duration_ = seconds; }
    void SetCurve(engine::AnimationCurve curve) { curve_ = std::move(curve); }
    engine::Transform& ScaleTarget() const;

private:
    void ChangeScale(float endValue, std::function<void()> callback);

    // The view's own transform or a child's, so it lives as long as the view.
    engine::Transform* scaleTarget_ = nullptr;
    float duration_ = kDefaultDuration;
    engine::AnimationCurve curve_ = engine::AnimationCurve::Linear();
};

}  // namespace game
