// ScaleButton: a button that shrinks while pressed and clicks on the press. Its scale tween runs
// on unscaled time, so it answers while the game is paused.
#pragma once

#include "engine/tween/TweenHandle.h"
#include "engine/ui/Button.h"

namespace game {

class ScaleButton : public engine::Button {
public:
    static constexpr float kDefaultScaleDuration = 0.1f;
    static constexpr float kDefaultScaleValue = 0.9f;

    float ScaleDuration() const { return scaleDuration_; }
    void SetScaleDuration(float seconds) { scaleDuration_ = seconds; }
    float ScaleValue() const { return scaleValue_; }
    void SetScaleValue(float value) { scaleValue_ = value; }

    // Tweens the button's own transform to the uniform scale `value`, ending the earlier tween.
    void ChangeScale(float value);

    void HandlePointerDown(const engine::PointerEvent& event) override;
    void HandlePointerUp(const engine::PointerEvent& event) override;
    void HandlePointerExit(const engine::PointerEvent& event) override;
    void OnDestroy() override;

private:
    float scaleDuration_ = kDefaultScaleDuration;
    float scaleValue_ = kDefaultScaleValue;
    // Cleared only when the pointer leaves, so a release outside changes nothing.
    bool isPressed_ = false;
    engine::TweenHandle animation_;
};

}  // namespace game
