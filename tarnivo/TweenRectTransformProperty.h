// TweenRectTransformProperty: the step kinds that move one two-float value of a UI rectangle:
// its size delta, anchored position, offset max and min, and anchor max and min. Each kind is
// its property here and TweenProperty over it.
#pragma once

#include "engine/ui/RectTransform.h"
#include "tarnivo/StepKindInfo.h"
#include "tarnivo/TweenProperty.h"
#include "tarnivo/TweenVector2.h"

namespace tarnivo {

// What the rectangle's properties share: a missing rectangle reads (0, 0).
struct RectTransformProperty {
    using Object = engine::RectTransform;
    static engine::Vec2 Missing() { return {}; }
};

struct RectTransformSizeDelta : RectTransformProperty {
    static constexpr StepKindInfo Info{"TweenRectTransformSizeDelta", "Rect Transform/Size Delta",
                                       "Rect Transform Size Delta"};
    static engine::Vec2 Get(const engine::RectTransform& rect) { return rect.SizeDelta(); }
    static void Set(engine::RectTransform& rect, engine::Vec2 value) { rect.SetSizeDelta(value); }
};
using TweenRectTransformSizeDelta = TweenProperty<TweenVector2, RectTransformSizeDelta>;

struct RectTransformAnchoredPosition : RectTransformProperty {
    static constexpr StepKindInfo Info{"TweenRectTransformAnchoredPosition",
                                       "Rect Transform/Anchored Position",
                                       "Rect Transform Anchored Position"};
    static engine::Vec2 Get(const engine::RectTransform& rect) { return rect.AnchoredPosition(); }
    static void Set(engine::RectTransform& rect, engine::Vec2 value) {
        rect.SetAnchoredPosition(value);
    }
};
using TweenRectTransformAnchoredPosition =
    TweenProperty<TweenVector2, RectTransformAnchoredPosition>;

// The corners whose offsets the offset kinds move: min is the top-left corner from the lower
// anchor corner, max the bottom-right corner from the upper one. Moving one keeps the other in
// place.
enum class RectCorner { Min, Max };

template <RectCorner Corner>
struct RectTransformOffset : RectTransformProperty {
    static engine::Vec2 Get(const engine::RectTransform& rect);
    static void Set(engine::RectTransform& rect, engine::Vec2 value);
};
extern template struct RectTransformOffset<RectCorner::Min>;
extern template struct RectTransformOffset<RectCorner::Max>;

struct RectTransformOffsetMax : RectTransformOffset<RectCorner::Max> {
    static constexpr StepKindInfo Info{"TweenRectTransformOffsetMax", "Rect Transform/Offset Max",
                                       "Rect Transform Offset Max"};
};
using TweenRectTransformOffsetMax = TweenProperty<TweenVector2, RectTransformOffsetMax>;

struct RectTransformOffsetMin : RectTransformOffset<RectCorner::Min> {
    static constexpr StepKindInfo Info{"TweenRectTransformOffsetMin", "Rect Transform/Offset Min",
                                       "Rect Transform Offset Min"};
};
using TweenRectTransformOffsetMin = TweenProperty<TweenVector2, RectTransformOffsetMin>;

struct RectTransformAnchorMax : RectTransformProperty {
    static constexpr StepKindInfo Info{"TweenRectTransformAnchorMax", "Rect Transform/Anchor Max",
                                       "Rect Transform Anchor Max"};
    static engine::Vec2 Get(const engine::RectTransform& rect) { return rect.AnchorMax(); }
    static void Set(engine::RectTransform& rect, engine::Vec2 value) { rect.SetAnchorMax(value); }
};
using TweenRectTransformAnchorMax = TweenProperty<TweenVector2, RectTransformAnchorMax>;

struct RectTransformAnchorMin : RectTransformProperty {
    static constexpr StepKindInfo Info{"TweenRectTransformAnchorMin", "Rect Transform/Anchor Min",
                                       "Rect Transform Anchor Min"};
    static engine::Vec2 Get(const engine::RectTransform& rect) { return rect.AnchorMin(); }
    static void Set(engine::RectTransform& rect, engine::Vec2 value) { rect.SetAnchorMin(value); }
};
using TweenRectTransformAnchorMin = TweenProperty<TweenVector2, RectTransformAnchorMin>;

}  // namespace tarnivo
