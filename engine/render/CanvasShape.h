// CanvasShape: the canvas a window shows. It keeps the reference width; a window taller than the
// reference's shape (a phone of 19.5:9) gets a canvas as tall as its shape asks, up to a tallest
// shape, so the picture fills it with no bars, the extra height the world's; a wider window
// (landscape, a desktop) keeps the reference canvas, letterboxed in the middle.
#pragma once

#include "engine/core/Vec2.h"

namespace engine {

class CanvasShape {
public:
    // Height over width of the tallest screen filled; taller ones get bars above and below.
    static constexpr float kTallestRatio = 2.4f;

    // The canvas for a window of `window` pixels; whole pixels, never shorter than `reference`.
    static Vec2 For(Vec2 window, Vec2 reference);
};

}  // namespace engine
