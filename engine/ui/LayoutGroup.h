// LayoutGroup: base of the components that place their object's children. The UiSystem calls
// ArrangeChildren with the group's own size each time it lays the canvas out, before it places
// the children, so what a group writes shows in the same frame.
#pragma once

#include <vector>

#include "engine/core/SceneBehaviour.h"
#include "engine/core/Vec2.h"

namespace engine {

class RectTransform;

struct LayoutPadding {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
};

class LayoutGroup : public SceneBehaviour {
public:
    LayoutPadding Padding;

    // Places the laid-out children inside a rectangle of `size` canvas pixels.
    virtual void ArrangeChildren(Vec2 size) = 0;

protected:
    // The children a layout places: active ones with a RectTransform, in sibling order.
    std::vector<RectTransform*> LaidOutChildren() const;
    // Puts `child` at (x, y) from the group's top-left corner with the given size, anchored to
    // that corner; its pivot stays as authored.
    static void PlaceChild(RectTransform& child, float x, float y, float width, float height);
};

}  // namespace engine
