// Letterbox: fits a fixed-size canvas into a window, centred between bars, and maps points
// between window pixels and canvas pixels.
#pragma once

#include "engine/core/Vec2.h"
#include "engine/render/RectF.h"

namespace engine {

class Letterbox {
public:
    // The canvas keeps its proportions; the viewport is whole pixels, as large as fits, centred.
    Letterbox(Vec2 windowSize, Vec2 canvasSize);

    // Where the canvas is drawn, in window pixels.
    RectF Viewport() const { return viewport_; }
    Vec2 WindowSize() const { return windowSize_; }
    Vec2 CanvasSize() const { return canvasSize_; }
    // Window pixels per canvas pixel, horizontally and vertically (equal up to rounding).
    Vec2 Scale() const { return scale_; }

    // A window point in canvas pixels; points on the bars map outside the canvas. An empty
    // viewport (a window of no size) maps every point to the canvas origin.
    Vec2 WindowToCanvas(Vec2 windowPoint) const;
    Vec2 CanvasToWindow(Vec2 canvasPoint) const;

private:
    Vec2 windowSize_;
    Vec2 canvasSize_;
    RectF viewport_;
    Vec2 scale_;
};

}  // namespace engine
