// TweenRectTransformOffsetMax: reading and writing its target.
#include "tarnivo/TweenRectTransformOffsetMax.h"

namespace tarnivo {

// Derives the upper corner's offset from anchored position, size and pivot, and writes it back by
// changing size and position together.
engine::Vec2 TweenRectTransformOffsetMax::Current() const {
    const engine::RectTransform* rect = Target.Get();
    if (!rect) {
        return {};
    }
    const engine::Vec2 p = rect->AnchoredPosition();
    const engine::Vec2 s = rect->SizeDelta();
    const engine::Vec2 pivot = rect->Pivot();
    return {p.x + s.x * (1 - pivot.x), p.y + s.y * (1 - pivot.y)};
}

void TweenRectTransformOffsetMax::SetCurrent(engine::Vec2 value) {
    engine::RectTransform* rect = Target.Get();
    if (!rect) {
        return;
    }
    const engine::Vec2 now = Current();
    const engine::Vec2 shift{value.x - now.x, value.y - now.y};
    const engine::Vec2 pivot = rect->Pivot();
    const engine::Vec2 s = rect->SizeDelta();
    const engine::Vec2 p = rect->AnchoredPosition();
    // The size takes the whole shift and the position its pivot share, so the opposite corner
    // stays put. With pivot 0.5, position 0 and size 100, the offset is 50; writing 70 gives size
    // 120 and position 10.
    rect->SetSizeDelta({s.x + shift.x, s.y + shift.y});
    rect->SetAnchoredPosition({p.x + shift.x * pivot.x, p.y + shift.y * pivot.y});
}

}  // namespace tarnivo
