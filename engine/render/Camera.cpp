// Camera: fitting keeps the map's proportions; the widening shrinks the scale about the screen
// rectangle's centre, so a tall screen shows more map round the same middle.
#include "engine/render/Camera.h"

#include <algorithm>

namespace engine {

float Camera::WideningFor(Vec2 screenPixels) {
    if (screenPixels.x <= 0) {
        return 1;
    }
    return std::max(screenPixels.y / screenPixels.x / kTallestPlainAspect, 1.0f);
}

Camera Camera::Fit(Vec2 worldLow, Vec2 worldHigh, RectF screen, Settings settings) {
    settings.Widening = std::max(settings.Widening, 1.0f);
    const Vec2 size{std::max(worldHigh.x - worldLow.x, kMinimumExtent),
                    std::max(worldHigh.y - worldLow.y, kMinimumExtent)};
    Camera camera;
    camera.settings_ = settings;
    camera.screen_ = screen;
    camera.scale_ = std::min(screen.w / size.x, screen.h / size.y) / settings.Widening;
    const Vec2 used = size * camera.scale_;
    camera.origin_ = {screen.x + (screen.w - used.x) / 2,
                      screen.y + (screen.h - used.y) / 2 + used.y};
    camera.low_ = worldLow;
    return camera;
}

Vec2 Camera::WorldToScreen(Vec3 world) const {
    return {origin_.x + (world.x - low_.x) * scale_,
            origin_.y - (world.y - low_.y) * scale_ - world.z * settings_.HeightLift * scale_};
}

Vec3 Camera::ScreenToGround(Vec2 screen) const {
    return {low_.x + (screen.x - origin_.x) / scale_, low_.y + (origin_.y - screen.y) / scale_, 0};
}

}  // namespace engine
