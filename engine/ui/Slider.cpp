// Slider: value, range, fill layout and pointer input.
#include "engine/ui/Slider.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::SetValue(float value) {
    Apply(value, true);
}
void Slider::SetValueWithoutNotify(float value) {
    Apply(value, false);
}

// The one place that stores the value, so clamping, fill and event stay in step.
void Slider::Apply(float value, bool notify) {
    const float clamped = std::clamp(value, minValue_, maxValue_);
    const bool changed = clamped != value_;
    // The value is stored and the fill moved before the event is raised, so a handler that reads
    // the slider sees the new state.
    value_ = clamped;
    UpdateFill();
    if (changed && notify) {
        OnValueChanged.Invoke(value_);
    }
}

void Slider::SetRange(float min, float max) {
    minValue_ = min;
    maxValue_ = std::max(min, max);
    // Applying the old value again clamps it to the new limits and also moves the fill, whose
    // fraction changes even when the value does not.
    Apply(value_, false);
}

float Slider::NormalizedValue() const {
    const float span = maxValue_ - minValue_;
    return span > 0 ? (value_ - minValue_) / span : 0;
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(minValue_ + std::clamp(normalized, 0.0f, 1.0f) * (maxValue_ - minValue_));
}

void Slider::SetFillRect(ObjectHandle fill) {
    fill_ = fill;
    UpdateFill();
}

RectTransform* Slider::FillRect() const {
    SceneObject* fill = fill_.Get();
    return fill ? fill->GetComponent<RectTransform>() : nullptr;
}

void Slider::UpdateFill() const {
    if (RectTransform* fill = FillRect()) {
        // Just the horizontal anchors move: value 5 in a range of 0 to 20 puts the right one at
        // 0.25.
        fill->SetAnchorMin({0, fill->AnchorMin().y});
        fill->SetAnchorMax({NormalizedValue(), fill->AnchorMax().y});
    }
}

bool Slider::IsInteractable() const {
    return interactable_ && CanvasGroup::AllowsInteraction(Object());
}

void Slider::HandlePointerDown(const PointerEvent& event) {
    SetFromPointer(event);
}
void Slider::HandlePointerDrag(const PointerEvent& event) {
    SetFromPointer(event);
}

void Slider::SetFromPointer(const PointerEvent& event) {
    const RectTransform* own = Object().GetComponent<RectTransform>();
    // A width of 0 or less is refused because the division below needs a positive one.
    if (!IsInteractable() || !own || own->Rect().w <= 0) {
        return;
    }
    const RectF rect = own->Rect();
    // With a rectangle at x 100 and 200 wide, a pointer at 150 gives 0.25; beyond either end the
    // fraction is clamped.
    SetNormalizedValue((event.position.x - rect.x) / rect.w);
}

}  // namespace engine
