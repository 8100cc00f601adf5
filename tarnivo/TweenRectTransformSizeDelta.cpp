// TweenRectTransformSizeDelta: reading and writing its target.
#include "tarnivo/TweenRectTransformSizeDelta.h"

namespace tarnivo {

// Reads and writes the size delta straight on the target, looked up at each call; without a
// target, a write does nothing.
engine::Vec2 TweenRectTransformSizeDelta::Current() const {
    const engine::RectTransform* rect = Target.Get();
    return rect ? rect->SizeDelta() : engine::Vec2{};
}

void TweenRectTransformSizeDelta::SetCurrent(engine::Vec2 value) {
    if (engine::RectTransform* rect = Target.Get()) {
        rect->SetSizeDelta(value);
    }
}

}  // namespace tarnivo
