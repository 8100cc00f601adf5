// RectF: an axis-aligned rectangle in pixels, x right and y down from the top-left corner.
#pragma once

#include "engine/core/Vec2.h"

namespace engine {

struct RectF {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;

    constexpr bool Contains(Vec2 p) const {
        return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h;
    }
    constexpr Vec2 Center() const { return {x + w / 2, y + h / 2}; }
    friend constexpr bool operator==(RectF, RectF) = default;
};

}  // namespace engine
