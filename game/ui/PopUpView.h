// PopUpView: a view that scales in from nothing when shown, on unscaled time. Its buttons take
// presses only once it has finished appearing, so a tap meant for the level behind it, landing
// as the pop-up comes up, presses none of them.
#pragma once

#include <functional>

#include "engine/tween/AnimationCurve.h"
#include "engine/tween/TweenHandle.h"
#include "game/ui/BaseView.h"

namespace engine {
class CanvasGroup;
class Transform;
}  // namespace engine

namespace game {

class PopUpView : public BaseView {
public:
    static constexpr float kDefaultDuration = 0.2f;
    // Long enough for a finger already on its way to the level to have landed.
    static constexpr float kDefaultInputGuard = 0.4f;

    using BaseView::Show;
    void Show() override;
    // Ends a scale-in still running, so a pop-up closed quickly does not open again by itself.
    void Hide() override;

    void SetScaleTarget(engine::Transform* target) { scaleTarget_ = target; }
    void SetDuration(float seconds) { duration_ = seconds; }
    void SetCurve(engine::AnimationCurve curve) { curve_ = std::move(curve); }
    engine::Transform& ScaleTarget() const;
    // Seconds from showing until the buttons answer, never less than the scale-in.
    void SetInputGuard(float seconds) { inputGuard_ = seconds; }
    float InputGuard() const;
    // The group on the view's own object whose interactable flag the pop-up drives.
    void SetInputGroup(engine::CanvasGroup* group) { inputGroup_ = group; }
    bool TakesPresses() const;

private:
    void ChangeScale(float endValue, std::function<void()> callback);
    void GuardInput();

    // The view's own transform or a child's, so it lives as long as the view.
    engine::Transform* scaleTarget_ = nullptr;
    float duration_ = kDefaultDuration;
    engine::AnimationCurve curve_ = engine::AnimationCurve::Linear();
    float inputGuard_ = kDefaultInputGuard;
    // On the view's own object, so it lives as long as the view.
    engine::CanvasGroup* inputGroup_ = nullptr;
};

}  // namespace game
