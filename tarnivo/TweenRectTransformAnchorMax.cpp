// TweenRectTransformAnchorMax: reading and writing its target.
#include "tarnivo/TweenRectTransformAnchorMax.h"

namespace tarnivo {

// Reads and writes the upper anchor of the target rectangle; without a target, a read gives a
// default vector and a write is dropped.
engine::Vec2 TweenRectTransformAnchorMax::Current() const {
    const engine::RectTransform* rect = Target.Get();
    return rect ? rect->AnchorMax() : engine::Vec2{};
}

void TweenRectTransformAnchorMax::SetCurrent(engine::Vec2 value) {
    if (engine::RectTransform* rect = Target.Get()) {
        rect->SetAnchorMax(value);
    }
}

}  // namespace tarnivo
