// Tests for Letterbox: the canvas fitted into tall, wide and exact windows, and points mapped.
#include "engine/render/Letterbox.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr Vec2 kCanvas{1080, 1920};

struct FitCase {
    const char* name;
    Vec2 window;
    RectF viewport;
};

class LetterboxFit : public testing::TestWithParam<FitCase> {};

TEST_P(LetterboxFit, ViewportIsCentredAndKeepsNineBySixteen) {
    const FitCase& c = GetParam();
    const Letterbox box(c.window, kCanvas);
    EXPECT_EQ(box.Viewport(), c.viewport);
}

INSTANTIATE_TEST_SUITE_P(Windows, LetterboxFit,
                         testing::Values(FitCase{"Default", {540, 960}, {0, 0, 540, 960}},
                                         FitCase{"Reference", {1080, 1920}, {0, 0, 1080, 1920}},
                                         // Taller than 9:16: bars above and below.
                                         FitCase{"Tall", {540, 1200}, {0, 120, 540, 960}},
                                         // Wider than 9:16: bars left and right.
                                         FitCase{"Wide", {1600, 900}, {547, 0, 506, 900}},
                                         // An odd bar width puts the extra pixel on the right.
                                         FitCase{"OddBar", {101, 160}, {5, 0, 90, 160}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Letterbox, TallWindowMapsPointsBelowTheTopBar) {
    const Letterbox box({540, 1200}, kCanvas);
    // Window (270, 600) is the middle of the window and of the canvas.
    EXPECT_EQ(box.WindowToCanvas({270, 600}), (Vec2{540, 960}));
    EXPECT_EQ(box.WindowToCanvas({0, 120}), (Vec2{0, 0}));
    EXPECT_EQ(box.WindowToCanvas({540, 1080}), (Vec2{1080, 1920}));
    // On the top bar: above the canvas.
    EXPECT_LT(box.WindowToCanvas({10, 50}).y, 0);
}

TEST(Letterbox, WideWindowMapsPointsRightOfTheLeftBar) {
    const Letterbox box({1600, 900}, kCanvas);
    const Vec2 canvas = box.WindowToCanvas({547 + 253, 450});
    EXPECT_NEAR(canvas.x, 540, 0.01);
    EXPECT_NEAR(canvas.y, 960, 0.01);
    const Vec2 corner = box.WindowToCanvas({547, 0});
    EXPECT_NEAR(corner.x, 0, 0.01);
    EXPECT_NEAR(corner.y, 0, 0.01);
    EXPECT_LT(box.WindowToCanvas({100, 450}).x, 0);
}

TEST(Letterbox, CanvasToWindowUndoesWindowToCanvas) {
    for (Vec2 window : {Vec2{540, 1200}, Vec2{1600, 900}, Vec2{333, 777}}) {
        const Letterbox box(window, kCanvas);
        for (Vec2 point : {Vec2{0, 0}, Vec2{123.5f, 1800}, Vec2{1080, 1920}}) {
            const Vec2 back = box.WindowToCanvas(box.CanvasToWindow(point));
            EXPECT_NEAR(back.x, point.x, 0.01) << window.x << " x " << window.y;
            EXPECT_NEAR(back.y, point.y, 0.01) << window.x << " x " << window.y;
        }
    }
}

TEST(Letterbox, EmptyWindowHasEmptyViewportAndMapsToOrigin) {
    const Letterbox box({0, 0}, kCanvas);
    EXPECT_EQ(box.Viewport(), (RectF{}));
    EXPECT_EQ(box.WindowToCanvas({10, 10}), (Vec2{0, 0}));
}

}  // namespace
}  // namespace engine
