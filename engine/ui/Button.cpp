// Button: press, release and click handling and the tint of each state.
#include "engine/ui/Button.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

void Button::SetInteractable(bool interactable) {
    interactable_ = interactable;
    if (!interactable) {
        pointerDown_ = false;
    }
}

bool Button::IsInteractable() const {
    return interactable_ && CanvasGroup::AllowsInteraction(Object());
}

Color Button::CurrentTint() const {
    if (!IsInteractable()) {
        return disabledColor_;
    }
    return IsPressed() ? pressedColor_ : normalColor_;
}

void Button::HandlePointerDown(const PointerEvent&) {
    if (IsInteractable()) {
        pointerDown_ = true;
    }
}

void Button::HandlePointerUp(const PointerEvent&) {
    clickArmed_ = pointerDown_;
    pointerDown_ = false;
}

void Button::HandlePointerClick(const PointerEvent&) {
    const bool armed = clickArmed_;
    clickArmed_ = false;
    if (armed && IsInteractable()) {
        OnClick.Invoke();
    }
}

void Button::HandlePointerEnter(const PointerEvent&) {
    pointerInside_ = true;
}
void Button::HandlePointerExit(const PointerEvent&) {
    pointerInside_ = false;
}

// A button hidden while held must not come back pressed or click on a later release.
void Button::OnDisable() {
    pointerDown_ = false;
    pointerInside_ = false;
    clickArmed_ = false;
}

}  // namespace engine
