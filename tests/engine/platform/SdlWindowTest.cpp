// Tests for SdlWindow on SDL's dummy video driver (software renderer): the canvas is drawn
// letterboxed into the window and follows a resize.
#include "engine/platform/SdlWindow.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/platform/SdlContext.h"

namespace engine {
namespace {

using Pixel = SdlRenderer::Pixel;
constexpr Pixel kBlack{0, 0, 0, 0xff};
constexpr Pixel kBlue{0, 0, 0xff, 0xff};
constexpr Pixel kRed{0xff, 0, 0, 0xff};

class SdlWindowTest : public testing::Test {
protected:
    // One SDL start for the suite, as in the game: under xvfb-run with SDL_VIDEODRIVER=x11
    // (the OpenGL renderer), starting SDL again after a few windows failed to reach the display.
    static void SetUpTestSuite() { context_ = std::make_unique<SdlContext>(true); }
    static void TearDownTestSuite() { context_.reset(); }

    void SetUp() override {
        ASSERT_TRUE(context_->Ok()) << context_->Error();
        std::string error;
        window_ = SdlWindow::Open({}, &error);
        ASSERT_TRUE(window_) << error;
    }

    static inline std::unique_ptr<SdlContext> context_;
    std::unique_ptr<SdlWindow> window_;
};

TEST_F(SdlWindowTest, OpensPortraitWithTheCanvasFillingIt) {
    EXPECT_EQ(window_->Size(), (Vec2{540, 960}));
    EXPECT_EQ(window_->Viewport(), (RectF{0, 0, 540, 960}));
    EXPECT_EQ(window_->Graphics().OutputSize(), (Vec2{1080, 1920}));
    EXPECT_STREQ(SDL_GetWindowTitle(window_->Native()), "Railbox");
    EXPECT_NE(SDL_GetWindowFlags(window_->Native()) & SDL_WINDOW_RESIZABLE, 0u);
}

TEST_F(SdlWindowTest, CanvasIsDrawnScaledIntoTheWindow) {
    SdlRenderer& canvas = window_->Graphics();
    canvas.Clear(Color::Hex(0x0000ff));
    canvas.FillRect({0, 0, 1080, 960}, Color::Hex(0xff0000));
    EXPECT_EQ(canvas.ReadPixel(270, 200), kRed);
    EXPECT_EQ(canvas.ReadPixel(270, 700), kBlue);
}

TEST_F(SdlWindowTest, ResizedWindowLetterboxesTheCanvas) {
    SDL_SetWindowSize(window_->Native(), 540, 1200);
    SdlRenderer& canvas = window_->Graphics();
    canvas.Present();
    EXPECT_EQ(window_->Viewport(), (RectF{0, 120, 540, 960}));
    EXPECT_EQ(window_->WindowToCanvas({270, 600}), (Vec2{540, 960}));

    canvas.Clear(Color::Hex(0x0000ff));
    canvas.FillRect({0, 0, 1080, 20}, Color::Hex(0xff0000));
    EXPECT_EQ(canvas.ReadPixel(270, 60), kBlack);
    EXPECT_EQ(canvas.ReadPixel(270, 125), kRed);
    EXPECT_EQ(canvas.ReadPixel(270, 600), kBlue);
    EXPECT_EQ(canvas.ReadPixel(270, 1150), kBlack);
}

TEST_F(SdlWindowTest, LayerIsDrawnInItsOwnPixelsAndScaledOntoTheCanvas) {
    SdlRenderer& canvas = window_->Graphics();
    const std::optional<int> layer = canvas.CreateLayer({1080, 1920});
    ASSERT_TRUE(layer);
    canvas.BeginLayer(*layer);
    canvas.FillRect({0, 0, 1080, 960}, Color::Hex(0xff0000));
    canvas.EndLayer();
    canvas.Clear(Color::Hex(0x0000ff));
    canvas.DrawLayer(*layer, {0, 0, 1080, 1920}, Color::White());
    // After the layer the window's scale is back: this covers the window's bottom quarter.
    canvas.FillRect({0, 1440, 1080, 480}, Color::Hex(0x000000));
    EXPECT_EQ(canvas.ReadPixel(270, 400), kRed);
    EXPECT_EQ(canvas.ReadPixel(270, 600), kBlue);
    EXPECT_EQ(canvas.ReadPixel(270, 800), kBlack);
}

TEST_F(SdlWindowTest, SavePngWorksBeforePresentAndRefusesAfter) {
    SdlRenderer& canvas = window_->Graphics();
    canvas.Clear(Color::Hex(0x0000ff));
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "railbox-window-test.png";
    std::string error;
    EXPECT_TRUE(canvas.SavePng(file, &error)) << error;
    EXPECT_TRUE(std::filesystem::exists(file));
    std::filesystem::remove(file);
    canvas.Present();
    EXPECT_FALSE(canvas.SavePng(file, &error));
    EXPECT_NE(error.find("Present"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
