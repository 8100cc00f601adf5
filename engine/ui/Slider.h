// Slider: a value between a minimum and a maximum, shown by a fill rectangle whose right edge
// sits at the value's fraction of its parent's width. When usable, pressing or dragging across
// the slider's own rectangle sets the value from the pointer's x.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/ObjectHandle.h"
#include "engine/ui/PointerTarget.h"

namespace engine {

class RectTransform;

class Slider : public PointerTarget {
public:
    // Raised with the new value when a change comes from SetValue or the pointer.
    Event<float> OnValueChanged;

    float Value() const { return value_; }
    // Clamped into the range; raises OnValueChanged when the value changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float MinValue() const { return minValue_; }
    float MaxValue() const { return maxValue_; }
    // Keeps the value inside the new range (without notifying). `max` below `min` is raised to it.
    void SetRange(float min, float max);
    // The value's place in the range, 0 to 1 (0 when the range is empty).
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);

    // The fill's RectTransform, laid out from the left of its parent to the value; checked, so a
    // destroyed fill is skipped. Its vertical anchors are left as they were authored.
    void SetFillRect(ObjectHandle fill);
    RectTransform* FillRect() const;

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    bool IsInteractable() const;

    void HandlePointerDown(const PointerEvent& event) override;
    void HandlePointerDrag(const PointerEvent& event) override;

private:
    void Apply(float value, bool notify);
    void UpdateFill() const;
    void SetFromPointer(const PointerEvent& event);

    float value_ = 0;
    float minValue_ = 0;
    float maxValue_ = 1;
    bool interactable_ = true;
    ObjectHandle fill_;
};

}  // namespace engine
