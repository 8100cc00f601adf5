// TweenRectTransformProperty: the offsets, which a rectangle keeps as its anchored position,
// size delta and pivot.
#include "tarnivo/TweenRectTransformProperty.h"

namespace tarnivo {
namespace {

// How far the corner lies from the pivot, in shares of the size.
engine::Vec2 ShareFromPivot(engine::Vec2 pivot, RectCorner corner) {
    if (corner == RectCorner::Min) {
        return {-pivot.x, -pivot.y};
    }
    return {1 - pivot.x, 1 - pivot.y};
}

}  // namespace

template <RectCorner Corner>
engine::Vec2 RectTransformOffset<Corner>::Get(const engine::RectTransform& rect) {
    const engine::Vec2 p = rect.AnchoredPosition();
    const engine::Vec2 s = rect.SizeDelta();
    const engine::Vec2 share = ShareFromPivot(rect.Pivot(), Corner);
    return {p.x + s.x * share.x, p.y + s.y * share.y};
}

// The size grows toward the max corner, and the pivot moves by its share of the way from the
// corner that stays.
template <RectCorner Corner>
void RectTransformOffset<Corner>::Set(engine::RectTransform& rect, engine::Vec2 value) {
    const engine::Vec2 now = Get(rect);
    const engine::Vec2 shift{value.x - now.x, value.y - now.y};
    const engine::Vec2 pivot = rect.Pivot();
    const float grow = Corner == RectCorner::Max ? 1.0f : -1.0f;
    const engine::Vec2 follow =
        Corner == RectCorner::Max ? pivot : engine::Vec2{1 - pivot.x, 1 - pivot.y};
    const engine::Vec2 s = rect.SizeDelta();
    const engine::Vec2 p = rect.AnchoredPosition();
    rect.SetSizeDelta({s.x + grow * shift.x, s.y + grow * shift.y});
    rect.SetAnchoredPosition({p.x + shift.x * follow.x, p.y + shift.y * follow.y});
}

template struct RectTransformOffset<RectCorner::Min>;
template struct RectTransformOffset<RectCorner::Max>;

}  // namespace tarnivo
