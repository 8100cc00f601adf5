// RectTransform: where a UI object sits inside its parent's rectangle. Canvas space has x right
// and y down from the top-left corner, so an anchor or pivot of (0, 0) is the top-left corner,
// (1, 1) the bottom-right, and a positive anchored y moves the object down.
// The object's Transform local scale (x, y) scales it and its children about its pivot.
#pragma once

#include "engine/core/SceneBehaviour.h"
#include "engine/core/Vec2.h"
#include "engine/render/RectF.h"

namespace engine {

class RectTransform : public SceneBehaviour {
public:
    // Fractions of the parent's rectangle that the corners of the anchor area sit at.
    Vec2 AnchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vec2 anchor) { anchorMin_ = anchor; }
    Vec2 AnchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vec2 anchor) { anchorMax_ = anchor; }
    void SetAnchors(Vec2 min, Vec2 max) {
        anchorMin_ = min;
        anchorMax_ = max;
    }
    // The point of this rectangle, as fractions of its size, that the anchored position places.
    Vec2 Pivot() const { return pivot_; }
    void SetPivot(Vec2 pivot) { pivot_ = pivot; }
    // Offset of the pivot from the anchor reference point (the anchor area's pivot point).
    Vec2 AnchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vec2 position) { anchoredPosition_ = position; }
    // Size minus the anchor area's size: the full size when both anchors are the same point.
    Vec2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vec2 delta) { sizeDelta_ = delta; }

    // This rectangle inside `parent`, both unscaled, in the parent's coordinates.
    RectF RectIn(RectF parent) const;

    // Results of the UiSystem's last layout: the rectangle in canvas pixels with every scale
    // of this object and its parents applied, and that accumulated scale.
    RectF Rect() const { return rect_; }
    Vec2 Scale() const { return scale_; }

private:
    friend class UiSystem;

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_{};
    Vec2 sizeDelta_{100, 100};
    RectF rect_{};
    Vec2 scale_{1, 1};
};

}  // namespace engine
