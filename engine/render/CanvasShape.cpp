/*
 * Keeps the reference width and derives the height from the window's shape: a 1080 by 1920
 * reference in a 1000 by 2000 window gives 1080 by 2160.
 */
#include "engine/render/CanvasShape.h"

#include <algorithm>
#include <cmath>

namespace engine {

Vec2 CanvasShape::For(Vec2 window, Vec2 reference) {
    if (window.x <= 0 || window.y <= 0 || reference.x <= 0 || reference.y <= 0) {
        return reference;
    }
    const float tallest = reference.x * kTallestRatio;
    const float asked = std::round(reference.x * window.y / window.x);
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow, when the reference itself is taller than the tallest shape.
    return {reference.x, std::clamp(asked, reference.y, std::max(reference.y, tallest))};
}

}  // namespace engine
