// TweenRectTransformAnchoredPosition: reading and writing its target.
#include "tarnivo/TweenRectTransformAnchoredPosition.h"

namespace tarnivo {

// Passes the anchored position straight through to the target rectangle, unchanged both ways; a
// missing target reads as a default vector and ignores writes.
engine::Vec2 TweenRectTransformAnchoredPosition::Current() const {
    const engine::RectTransform* rect = Target.Get();
    return rect ? rect->AnchoredPosition() : engine::Vec2{};
}

void TweenRectTransformAnchoredPosition::SetCurrent(engine::Vec2 value) {
    if (engine::RectTransform* rect = Target.Get()) {
        rect->SetAnchoredPosition(value);
    }
}

}  // namespace tarnivo
