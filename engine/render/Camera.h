// Camera: the oblique top-down view of the world: ground x right and y forward map to the screen,
// height z lifts a point up the screen. Fitted to a world rectangle inside a screen rectangle.
#pragma once

#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/render/RectF.h"

namespace engine {

class Camera {
public:
    // Screens up to 20:9 (height to width) see the fitted view; taller ones see proportionally
    // more world. The constant is 20 / 9 as the game's data has always rounded it.
    static constexpr float kTallestPlainAspect = 2.2222223f;
    // A world side shorter than this is fitted as this long, so a point or a line still fits.
    static constexpr float kMinimumExtent = 1;

    struct Settings {
        // Screen lift of one unit of height, as a share of one unit of ground (0: straight down).
        float HeightLift = 0;
        // How much more world a tall screen shows: 1 keeps the fitted view, 1.1 zooms out by 10%.
        float Widening = 1;
    };

    // How much a screen of `screenPixels` (width, height) widens the view.
    static float WideningFor(Vec2 screenPixels);

    // The world rectangle from `worldLow` to `worldHigh` (ground x, y) as large as fits in
    // `screen`, centred, with y growing up the screen; then zoomed out about the centre by the
    // widening.
    static Camera Fit(Vec2 worldLow, Vec2 worldHigh, RectF screen, Settings settings);

    Camera() = default;

    Vec2 WorldToScreen(Vec3 world) const;
    // The ground point (height 0) seen at a screen point: the inverse of WorldToScreen there.
    Vec3 ScreenToGround(Vec2 screen) const;

    // Screen pixels per unit of ground.
    float PixelsPerUnit() const { return scale_; }
    float HeightLift() const { return settings_.HeightLift; }
    float Widening() const { return settings_.Widening; }
    RectF Screen() const { return screen_; }

private:
    // The world point `low_` is seen at screen point `origin_`.
    Vec2 low_;
    Vec2 origin_;
    float scale_ = 1;
    RectF screen_;
    Settings settings_;
};

}  // namespace engine
