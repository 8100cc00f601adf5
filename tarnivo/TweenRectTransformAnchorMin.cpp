// TweenRectTransformAnchorMin: reading and writing its target.
#include "tarnivo/TweenRectTransformAnchorMin.h"

namespace tarnivo {

// Reads and writes the lower anchor of the target rectangle; without a target, a read gives a
// default vector and a write is dropped.
engine::Vec2 TweenRectTransformAnchorMin::Current() const {
    const engine::RectTransform* rect = Target.Get();
    return rect ? rect->AnchorMin() : engine::Vec2{};
}

void TweenRectTransformAnchorMin::SetCurrent(engine::Vec2 value) {
    if (engine::RectTransform* rect = Target.Get()) {
        rect->SetAnchorMin(value);
    }
}

}  // namespace tarnivo
