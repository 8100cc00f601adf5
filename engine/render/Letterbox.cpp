// Letterbox: the viewport arithmetic, shared by the window's drawing and its pointer mapping.
#include "engine/render/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

Letterbox::Letterbox(Vec2 windowSize, Vec2 canvasSize)
    : windowSize_(windowSize), canvasSize_(canvasSize) {
    if (windowSize.x <= 0 || windowSize.y <= 0 || canvasSize.x <= 0 || canvasSize.y <= 0) {
        return;
    }
    const float fit = std::min(windowSize.x / canvasSize.x, windowSize.y / canvasSize.y);
    // Rounded so the side that fits fills the window exactly and the bars are whole pixels.
    const float w = std::min(windowSize.x, std::round(canvasSize.x * fit));
    const float h = std::min(windowSize.y, std::round(canvasSize.y * fit));
    viewport_ = {std::floor((windowSize.x - w) / 2), std::floor((windowSize.y - h) / 2), w, h};
    scale_ = {w / canvasSize.x, h / canvasSize.y};
}

Vec2 Letterbox::WindowToCanvas(Vec2 windowPoint) const {
    if (scale_.x <= 0 || scale_.y <= 0) {
        return {};
    }
    return {(windowPoint.x - viewport_.x) / scale_.x, (windowPoint.y - viewport_.y) / scale_.y};
}

Vec2 Letterbox::CanvasToWindow(Vec2 canvasPoint) const {
    return {viewport_.x + canvasPoint.x * scale_.x, viewport_.y + canvasPoint.y * scale_.y};
}

}  // namespace engine
