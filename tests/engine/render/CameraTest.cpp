// Tests for Camera: fitting a world rectangle into a screen rectangle, the oblique height lift,
// screen points back to the ground, and the wider view of tall screens.
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace engine {
namespace {

constexpr float kTolerance = 1e-3f;

void ExpectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
}

// A 10 x 20 world in a 500 x 1200 screen under a 100 pixel bar: the height decides, 50 pixels a
// unit, so the world is 500 x 1000 pixels, centred in the 1100 pixels below the bar.
Camera TallFit(float heightLift = 0, float widening = 1) {
    return Camera::Fit({-5, 0}, {5, 20}, {0, 100, 500, 1100}, {heightLift, widening});
}

struct ProjectionCase {
    const char* name;
    float heightLift;
    Vec3 world;
    Vec2 screen;
};

class CameraProjection : public testing::TestWithParam<ProjectionCase> {};

TEST_P(CameraProjection, MapsWorldToScreenAndTheGroundBack) {
    const ProjectionCase& c = GetParam();
    const Camera camera = TallFit(c.heightLift);
    ExpectNear(camera.WorldToScreen(c.world), c.screen);
    // Seen from above, the screen point lies over the world point; with a lift, the ground
    // point under a raised one is lower on the screen.
    const Vec3 ground = camera.ScreenToGround(camera.WorldToScreen({c.world.x, c.world.y, 0}));
    EXPECT_NEAR(ground.x, c.world.x, kTolerance);
    EXPECT_NEAR(ground.y, c.world.y, kTolerance);
    EXPECT_EQ(ground.z, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Points, CameraProjection,
    testing::Values(ProjectionCase{"LowCorner", 0, {-5, 0, 0}, {0, 1150}},
                    ProjectionCase{"HighCorner", 0, {5, 20, 0}, {500, 150}},
                    ProjectionCase{"Centre", 0, {0, 10, 0}, {250, 650}},
                    // Forward is up the screen, right is right.
                    ProjectionCase{"RightAndForward", 0, {1, 2, 0}, {300, 1050}},
                    // Straight down, height changes nothing.
                    ProjectionCase{"HeightUnseenFromAbove", 0, {0, 10, 3}, {250, 650}},
                    // Half a unit up the screen for each unit of height: 25 pixels.
                    ProjectionCase{"HeightLifts", 0.5f, {0, 10, 2}, {250, 600}},
                    ProjectionCase{"BelowGroundSinks", 0.5f, {0, 10, -1}, {250, 675}},
                    ProjectionCase{"OutsideTheWorld", 0, {-7, -1, 0}, {-100, 1200}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Camera, ScreenToGroundInvertsEveryScreenPoint) {
    const Camera camera = TallFit(0.5f, 1.3f);
    for (Vec2 screen : {Vec2{0, 0}, Vec2{123.5f, 777.25f}, Vec2{500, 1200}, Vec2{-40, 1500}}) {
        ExpectNear(camera.WorldToScreen(camera.ScreenToGround(screen)), screen);
    }
}

struct FitCase {
    const char* name;
    Vec2 low;
    Vec2 high;
    RectF screen;
    float pixelsPerUnit;
    // Where the low and the high corner land.
    Vec2 lowPixel;
    Vec2 highPixel;
};

class CameraFit : public testing::TestWithParam<FitCase> {};

TEST_P(CameraFit, TheWorldFillsOneSideAndIsCentredOnTheOther) {
    const FitCase& c = GetParam();
    const Camera camera = Camera::Fit(c.low, c.high, c.screen, {});
    EXPECT_FLOAT_EQ(camera.PixelsPerUnit(), c.pixelsPerUnit);
    ExpectNear(camera.WorldToScreen({c.low.x, c.low.y, 0}), c.lowPixel);
    ExpectNear(camera.WorldToScreen({c.high.x, c.high.y, 0}), c.highPixel);
}

INSTANTIATE_TEST_SUITE_P(
    Worlds, CameraFit,
    testing::Values(
        FitCase{"TallWorld", {-5, 0}, {5, 20}, {0, 100, 500, 1100}, 50, {0, 1150}, {500, 150}},
        // A wide world fills the width, with room above and below.
        FitCase{"WideWorld", {0, 0}, {20, 5}, {0, 0, 1000, 1000}, 50, {0, 625}, {1000, 375}},
        FitCase{"Offset", {10, 10}, {12, 12}, {100, 200, 300, 300}, 150, {100, 500}, {400, 200}},
        // A line (or a point) is fitted as if it were a unit long.
        FitCase{"FlatWorld", {0, 3}, {4, 3}, {0, 0, 400, 400}, 100, {0, 250}, {400, 250}}),
    [](const auto& info) { return std::string(info.param.name); });

struct WideningCase {
    const char* name;
    Vec2 screen;
    float widening;
};

class CameraWidening : public testing::TestWithParam<WideningCase> {};

TEST_P(CameraWidening, OnlyScreensTallerThanTwentyByNineSeeMore) {
    const WideningCase& c = GetParam();
    EXPECT_NEAR(Camera::WideningFor(c.screen), c.widening, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Screens, CameraWidening,
                         testing::Values(WideningCase{"NineBySixteen", {1080, 1920}, 1},
                                         WideningCase{"TwentyByNine", {1080, 2400}, 1},
                                         WideningCase{"Taller", {1080, 2640}, 1.1f},
                                         WideningCase{"Tablet", {1536, 2048}, 1},
                                         WideningCase{"Landscape", {1920, 1080}, 1},
                                         WideningCase{"NoWidth", {0, 100}, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Camera, WideningZoomsOutAboutTheScreenCentre) {
    const Camera plain = TallFit();
    const Camera wide = TallFit(0, 1.25f);
    EXPECT_FLOAT_EQ(wide.PixelsPerUnit(), plain.PixelsPerUnit() / 1.25f);
    // The world's middle stays where it was; its corners move in.
    ExpectNear(wide.WorldToScreen({0, 10, 0}), plain.WorldToScreen({0, 10, 0}));
    ExpectNear(wide.WorldToScreen({-5, 0, 0}), {50, 1050});
    ExpectNear(wide.WorldToScreen({5, 20, 0}), {450, 250});
}

TEST(Camera, WideningBelowOneIsReadAsOne) {
    const Camera camera = TallFit(0, 0.5f);
    EXPECT_EQ(camera.Widening(), 1);
    EXPECT_FLOAT_EQ(camera.PixelsPerUnit(), 50);
}

}  // namespace
}  // namespace engine
