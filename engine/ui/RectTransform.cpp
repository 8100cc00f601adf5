// RectTransform: a rectangle from anchors, pivot, position and size.
#include "engine/ui/RectTransform.h"

namespace engine {

// The result is worked back from the pivot's place. With the default centre anchors and pivot, a
// 100 by 100 size in a 400 by 300 parent at the origin gives {150, 100, 100, 100}.
RectF RectTransform::RectIn(RectF parent) const {
    const float left = parent.x + anchorMin_.x * parent.w;
    const float top = parent.y + anchorMin_.y * parent.h;
    const float areaW = (anchorMax_.x - anchorMin_.x) * parent.w;
    const float areaH = (anchorMax_.y - anchorMin_.y) * parent.h;
    const float w = areaW + sizeDelta_.x;
    const float h = areaH + sizeDelta_.y;
    const float pivotX = left + areaW * pivot_.x + anchoredPosition_.x;
    const float pivotY = top + areaH * pivot_.y + anchoredPosition_.y;
    return {pivotX - w * pivot_.x, pivotY - h * pivot_.y, w, h};
}

}  // namespace engine
