// Button: raises OnClick when the pointer goes down and comes up over it while it can be used.
// While held with the pointer over it, it shows as pressed: the Image on its own object is drawn
// tinted with the pressed colour (the disabled colour while it cannot be used).
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerTarget.h"

namespace engine {

class Button : public PointerTarget {
public:
    Event<> OnClick;

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    // Its own flag and every CanvasGroup above it allow use.
    bool IsInteractable() const;
    // Held down with the pointer over it.
    bool IsPressed() const { return pointerDown_ && pointerInside_; }

    Color NormalColor() const { return normalColor_; }
    void SetNormalColor(Color color) { normalColor_ = color; }
    Color PressedColor() const { return pressedColor_; }
    void SetPressedColor(Color color) { pressedColor_ = color; }
    Color DisabledColor() const { return disabledColor_; }
    void SetDisabledColor(Color color) { disabledColor_ = color; }
    // The colour the button's Image is multiplied by in its present state.
    Color CurrentTint() const;

    void HandlePointerDown(const PointerEvent& event) override;
    void HandlePointerUp(const PointerEvent& event) override;
    void HandlePointerClick(const PointerEvent& event) override;
    void HandlePointerEnter(const PointerEvent& event) override;
    void HandlePointerExit(const PointerEvent& event) override;
    void OnDisable() override;

private:
    bool interactable_ = true;
    bool pointerDown_ = false;
    bool pointerInside_ = false;
    // Set by a release that ends a press begun while usable; the click that follows needs it.
    bool clickArmed_ = false;
    Color normalColor_ = Color::White();
    Color pressedColor_{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor_{0.78f, 0.78f, 0.78f, 0.5f};
};

}  // namespace engine
