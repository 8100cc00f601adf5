// Tests for SdlRenderer's offscreen drawing: shapes, blending, clipping, text, PNG output, fonts.
#include "engine/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/FontLocator.h"

namespace engine {
namespace {

using Pixel = SdlRenderer::Pixel;

// Draws into a 1080 x 1920 offscreen renderer and checks the result by reading pixels back. The
// fixture makes a fresh renderer cleared to a dark background, collects logged errors and deletes
// the files a test has tracked. Shape tests sample just inside and just outside an edge, while
// text tests count or locate bright pixels, called ink here. Layer tests follow the order create,
// begin, draw, end, then place. The last tests cover PNG files and fonts that are missing or
// broken.
constexpr Color kBackground = Color::Hex(0x102030);
// The same colour as kBackground in the form ReadPixel returns; the two must be changed together.
constexpr Pixel kBackgroundPixel{0x10, 0x20, 0x30, 0xff};
constexpr Pixel kRed{0xff, 0, 0, 0xff};

// Only builds a path and creates nothing. The process id keeps test programs running at the same
// time apart.
std::filesystem::path TempFile(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("railbox-render-" + std::to_string(getpid()) + "-" + name);
}

class SdlRendererTest : public testing::Test {
protected:
    void SetUp() override {
        // Set before the renderer is made, so that errors logged while it is being created are
        // collected too.
        Log::SetSink([this](LogLevel level, std::string_view text) {
            if (level == LogLevel::Error) {
                errors_.emplace_back(text);
            }
        });
        renderer_ = Make({});
        renderer_->Clear(kBackground);
    }
    void TearDown() override {
        Log::SetSink(nullptr);
        for (const auto& file : files_) {
            // Removing a tracked file that was never written is not an error.
            std::filesystem::remove(file);
        }
    }

    static std::unique_ptr<SdlRenderer> Make(const SdlRenderer::Options& options) {
        std::string error;
        auto renderer = SdlRenderer::CreateOffscreen(1080, 1920, options, &error);
        EXPECT_TRUE(renderer) << error;
        return renderer;
    }

    // Outside the output ReadPixel has no value and a default Pixel stands in, so a test of the
    // bounds has to call ReadPixel itself.
    Pixel At(int x, int y) { return renderer_->ReadPixel(x, y).value_or(Pixel{}); }

    // Pixels of the area whose red channel is above the background's.
    int InkIn(int x, int y, int w, int h) {
        int ink = 0;
        for (const Pixel& p : renderer_->ReadPixels(x, y, w, h)) {
            // The background's red is 0x10, far below the limit of 0x80. Faint edge pixels of
            // light text may fall below it too and are not counted.
            ink += p.R > 0x80 ? 1 : 0;
        }
        return ink;
    }

    // The leftmost column of the area holding ink, or -1.
    int FirstInkColumn(int x, int y, int w, int h) {
        const std::vector<Pixel> pixels = renderer_->ReadPixels(x, y, w, h);
        for (int column = 0; column < w; ++column) {
            for (int row = 0; row < h; ++row) {
                // Pixels come row by row, while the search goes column by column: with w = 1080,
                // row 2 and column 5 are at index 2165.
                if (pixels[static_cast<std::size_t>(row * w + column)].R > 0x80) {
                    return x + column;
                }
            }
        }
        return -1;
    }

    // Returns the path, so it can wrap the expression that makes it. A file registered before it
    // is written is removed even if the test stops early.
    std::filesystem::path Track(std::filesystem::path file) {
        files_.push_back(file);
        return file;
    }

    std::unique_ptr<SdlRenderer> renderer_;
    std::vector<std::string> errors_;
    std::vector<std::filesystem::path> files_;
};

TEST_F(SdlRendererTest, OffscreenHasRequestedSizeAndSoftwareBackend) {
    EXPECT_EQ(renderer_->OutputSize(), (Vec2{1080, 1920}));
    EXPECT_EQ(renderer_->BackendName(), "software");
    EXPECT_EQ(At(0, 0), kBackgroundPixel);
    EXPECT_EQ(At(1079, 1919), kBackgroundPixel);
    // Columns run from 0 to 1079, so 1080 is the first one without a pixel.
    EXPECT_FALSE(renderer_->ReadPixel(1080, 0));
}

TEST(SdlRendererCreate, RefusesSizeWithoutPixels) {
    std::string error;
    EXPECT_FALSE(SdlRenderer::CreateOffscreen(0, 1920, {}, &error));
    EXPECT_NE(error.find("0 x 1920"), std::string::npos) << error;
}

TEST_F(SdlRendererTest, FillRectCoversItsAreaOnly) {
    // The numbers are x, y, width and height: columns 100 to 299 and rows 100 to 199 are filled,
    // and the far edges 300 and 200 are not.
    renderer_->FillRect({100, 100, 200, 100}, Color::Hex(0xff0000));
    EXPECT_EQ(At(100, 100), kRed);
    EXPECT_EQ(At(299, 199), kRed);
    EXPECT_EQ(At(300, 150), kBackgroundPixel);
    EXPECT_EQ(At(150, 200), kBackgroundPixel);
    EXPECT_EQ(At(99, 150), kBackgroundPixel);
}

TEST_F(SdlRendererTest, RectOutlineLiesInsideTheRect) {
    // The 10 pixel band lies inwards: columns 400 to 409 on the left and rows 290 to 299 at the
    // bottom.
    renderer_->DrawRectOutline({400, 100, 200, 200}, Color::Hex(0xff0000), 10);
    EXPECT_EQ(At(400, 200), kRed);
    EXPECT_EQ(At(409, 200), kRed);
    EXPECT_EQ(At(500, 295), kRed);
    EXPECT_EQ(At(500, 200), kBackgroundPixel);
    EXPECT_EQ(At(411, 200), kBackgroundPixel);
    EXPECT_EQ(At(399, 200), kBackgroundPixel);
}

TEST_F(SdlRendererTest, ThickLineCoversHalfItsWidthEachSide) {
    // A width of 20 reaches 10 pixels to each side of row 500. The samples at 491 and 508, and at
    // 488 and 512, stay clear of the exact edge, where rounding decides.
    renderer_->DrawLine({100, 500}, {900, 500}, Color::Hex(0xff0000), 20);
    EXPECT_EQ(At(500, 491), kRed);
    EXPECT_EQ(At(500, 508), kRed);
    EXPECT_EQ(At(500, 488), kBackgroundPixel);
    EXPECT_EQ(At(500, 512), kBackgroundPixel);
    // The ends are cut off flat: 5 pixels beyond either end point nothing is drawn, though a round
    // cap would reach 10.
    EXPECT_EQ(At(95, 500), kBackgroundPixel);
    EXPECT_EQ(At(905, 500), kBackgroundPixel);
}

TEST_F(SdlRendererTest, DiagonalThickLineFollowsItsDirection) {
    renderer_->DrawLine({100, 600}, {500, 1000}, Color::Hex(0xff0000), 30);
    // The perpendicular to a 45 degree line moves x and y by 0.707 per pixel of distance.
    EXPECT_EQ(At(300, 800), kRed);
    EXPECT_EQ(At(300 + 8, 800 - 8), kRed);                // about 11 px from the centre line
    EXPECT_EQ(At(300 + 14, 800 - 14), kBackgroundPixel);  // about 20 px away
    // A corner of the square around the line, which filling its bounding box would have coloured.
    EXPECT_EQ(At(500, 600), kBackgroundPixel);
}

TEST_F(SdlRendererTest, ThinLineIsDrawn) {
    renderer_->DrawLine({100, 1500}, {900, 1500}, Color::Hex(0xff0000), 1);
    EXPECT_EQ(At(500, 1500), kRed);
    EXPECT_EQ(At(500, 1502), kBackgroundPixel);
}

TEST_F(SdlRendererTest, FilledCircleIsRound) {
    renderer_->FillCircle({540, 1400}, 100, Color::Hex(0xff0000));
    EXPECT_EQ(At(540, 1400), kRed);
    EXPECT_EQ(At(540 + 97, 1400), kRed);
    EXPECT_EQ(At(540, 1400 - 97), kRed);
    EXPECT_EQ(At(540 + 68, 1400 + 68), kRed);              // 96 px from the centre
    // This point is still inside the square around the circle, so a filled square would fail here.
    EXPECT_EQ(At(540 + 73, 1400 + 73), kBackgroundPixel);  // 103 px: outside the circle
    EXPECT_EQ(At(540 + 103, 1400), kBackgroundPixel);
}

TEST_F(SdlRendererTest, TranslucentColourBlendsOverWhatIsThere) {
    // Over black, half-transparent white gives 127.5 in each channel; the tolerance of 2 allows
    // for rounding.
    renderer_->Clear(Color::Black());
    renderer_->FillRect({0, 0, 100, 100}, Color::White().WithAlpha(0.5f));
    renderer_->FillCircle({300, 300}, 50, Color::White().WithAlpha(0.5f));
    for (const Pixel p : {At(50, 50), At(300, 300)}) {
        EXPECT_NEAR(p.R, 128, 2);
        EXPECT_NEAR(p.G, 128, 2);
    }
}

TEST_F(SdlRendererTest, ClipLimitsDrawingUntilLifted) {
    renderer_->SetClip(RectF{200, 200, 100, 100});
    // The fill covers the whole frame, so whatever stays background was held back by the clip,
    // which spans 200 to 299 both ways.
    renderer_->FillRect({0, 0, 1080, 1920}, Color::Hex(0xff0000));
    EXPECT_EQ(At(250, 250), kRed);
    EXPECT_EQ(At(150, 250), kBackgroundPixel);
    EXPECT_EQ(At(250, 301), kBackgroundPixel);
    renderer_->SetClip(std::nullopt);
    renderer_->FillRect({0, 0, 10, 10}, Color::Hex(0xff0000));
    // This point lay outside the old clip, so it turns red only if the clip is really gone.
    EXPECT_EQ(At(5, 5), kRed);
}

TEST_F(SdlRendererTest, TextDrawsInkInsideItsBoxOnly) {
    // Without a usable font, text is skipped and the ink counts would fail without saying why.
    ASSERT_TRUE(renderer_->CanDrawText()) << renderer_->FontError();
    renderer_->DrawText("Level 12", {100, 300, 880, 200}, 96, Color::Hex(0xffffff),
                        TextAlign::Center);
    EXPECT_GT(InkIn(100, 300, 880, 200), 1000);
    // The box spans rows 300 to 499; the areas above and below it must hold no ink at all.
    EXPECT_EQ(InkIn(0, 0, 1080, 300), 0);
    EXPECT_EQ(InkIn(0, 500, 1080, 1420), 0);
}

TEST_F(SdlRendererTest, TextTakesItsColour) {
    renderer_->Clear(Color::Black());
    renderer_->DrawText("OK", {0, 0, 400, 200}, 120, Color::Hex(0x00ff00), TextAlign::Left);
    int green = 0;
    for (const Pixel& p : renderer_->ReadPixels(0, 0, 400, 200)) {
        // On black, the soft edges of green letters vary only in green, so red and blue stay 0 in
        // each pixel.
        EXPECT_EQ(p.R, 0);
        EXPECT_EQ(p.B, 0);
        green += p.G == 0xff ? 1 : 0;
    }
    EXPECT_GT(green, 500);
}

TEST_F(SdlRendererTest, TextAlignmentPlacesTextInItsBox) {
    const RectF box{0, 0, 1080, 200};
    const auto firstColumn = [&](TextAlign align) {
        // Cleared for each alignment, or the ink of the previous text would be found first.
        renderer_->Clear(Color::Black());
        renderer_->DrawText("Hi", box, 80, Color::White(), align);
        return FirstInkColumn(0, 0, 1080, 200);
    };
    const int left = firstColumn(TextAlign::Left);
    const int center = firstColumn(TextAlign::Center);
    const int right = firstColumn(TextAlign::Right);
    EXPECT_GE(left, 0);
    EXPECT_LT(left, 20);
    // Centred text has to start left of the middle column 540, but by less than 100 pixels for a
    // word this short.
    EXPECT_GT(center, 440);
    EXPECT_LT(center, 540);
    EXPECT_GT(right, 900);
}

TEST_F(SdlRendererTest, SameDrawingGivesSamePixels) {
    const auto draw = [](SdlRenderer& r) {
        r.Clear(kBackground);
        // Fractional widths, a translucent colour and text bring in rounding and blending, where
        // two renderers could differ most easily.
        r.DrawLine({10, 10}, {1000, 1700}, Color::Hex(0x33cc99), 17.5f);
        r.FillCircle({600, 300}, 123.4f, Color::Hex(0xffaa00, 0.7f));
        r.DrawText("Railbox", {0, 800, 1080, 200}, 90, Color::White(), TextAlign::Center);
        r.Present();
    };
    auto other = Make({});
    draw(*renderer_);
    draw(*other);
    // Compared inside EXPECT_TRUE, since a failed EXPECT_EQ would try to print vectors of about
    // two million pixels.
    EXPECT_TRUE(renderer_->ReadPixels(0, 0, 1080, 1920) == other->ReadPixels(0, 0, 1080, 1920));
}

TEST_F(SdlRendererTest, LayerIsDrawnOnceAndCopiedWherePlaced) {
    const std::optional<int> layer = renderer_->CreateLayer({200, 100});
    ASSERT_TRUE(layer);
    renderer_->BeginLayer(*layer);
    renderer_->FillRect({0, 0, 100, 100}, Color::Hex(0xff0000));
    renderer_->EndLayer();
    // Drawing into the layer left the frame as it was.
    EXPECT_EQ(At(50, 50), kBackgroundPixel);

    // The layer is filled once but placed in two frames, so its content has to outlast Present.
    for (int frame = 0; frame < 2; ++frame) {
        renderer_->Clear(kBackground);
        renderer_->DrawLayer(*layer, {500, 500, 200, 100}, Color::White());
        // The 200 x 100 layer is doubled in size: its red left half lands on columns 0 to 199 and
        // its empty right half on 200 to 399.
        renderer_->DrawLayer(*layer, {0, 1000, 400, 200}, Color::White());
        renderer_->Present();
    }
    EXPECT_EQ(At(550, 550), kRed);
    // The layer's right half was never drawn: it stays transparent.
    EXPECT_EQ(At(650, 550), kBackgroundPixel);
    // Stretched to twice its size.
    EXPECT_EQ(At(190, 1190), kRed);
    EXPECT_EQ(At(210, 1100), kBackgroundPixel);
}

TEST_F(SdlRendererTest, LayerTintAndClipApply) {
    const std::optional<int> layer = renderer_->CreateLayer({100, 100});
    ASSERT_TRUE(layer);
    // The clip is set before the layer is drawn and must still hold for the frame after EndLayer.
    renderer_->SetClip(RectF{0, 0, 540, 1920});
    renderer_->BeginLayer(*layer);
    renderer_->Clear(Color::White());
    renderer_->EndLayer();
    renderer_->Clear(Color::Black());
    // The tint multiplies the white layer to red, and half alpha over black gives about 128. The
    // copy spans columns 500 to 599 but the clip ends at 540, so column 520 is tinted and column
    // 560 stays black.
    renderer_->DrawLayer(*layer, {500, 0, 100, 100}, Color::Hex(0xff0000, 0.5f));
    const Pixel tinted = At(520, 50);
    EXPECT_NEAR(tinted.R, 128, 2);
    EXPECT_EQ(tinted.G, 0);
    EXPECT_EQ(At(560, 50), (Pixel{0, 0, 0, 0xff}));
}

// A copied layer replaces the frame, so the clear before it may be skipped; but only where the
// copy lands: under a clip the rest of the frame still takes the clear.
TEST_F(SdlRendererTest, ACopiedLayerReplacesTheFrameAndTheClearOutsideAClip) {
    const std::optional<int> layer = renderer_->CreateLayer(renderer_->OutputSize());
    ASSERT_TRUE(layer);
    renderer_->BeginLayer(*layer);
    renderer_->Clear(Color::Hex(0xff0000));
    renderer_->EndLayer();
    // Green would show through if the copy failed to replace what was already drawn.
    renderer_->FillRect({0, 0, 1080, 1920}, Color::Hex(0x00ff00));
    renderer_->Clear(Color::Black());
    renderer_->CopyLayer(*layer);
    EXPECT_EQ(At(540, 960), kRed);
    renderer_->Present();

    renderer_->SetClip(RectF{0, 0, 540, 1920});
    // Clear reaches beyond the clip: column 810 was red in the frame before and must now be black.
    renderer_->Clear(Color::Black());
    renderer_->CopyLayer(*layer);
    renderer_->SetClip(std::nullopt);
    EXPECT_EQ(At(270, 960), kRed);
    EXPECT_EQ(At(810, 960), (Pixel{0, 0, 0, 0xff}));
}

// Lines and discs wait to be drawn together, yet everything lands in the order it was asked for:
// an opaque line, a translucent one over it, a rectangle over both, a disc over that.
TEST_F(SdlRendererTest, GatheredShapesKeepTheirOrder) {
    renderer_->Clear(Color::Black());
    renderer_->DrawLine({100, 100}, {300, 300}, Color::Hex(0xff0000), 40);
    renderer_->DrawLine({100, 300}, {300, 100}, Color::Hex(0x0000ff, 0.5f), 40);
    // Reading in the middle of the sequence must already see the shapes still waiting to be drawn.
    const Pixel crossing = At(200, 200);
    EXPECT_NEAR(crossing.R, 128, 2);
    EXPECT_NEAR(crossing.B, 128, 2);
    // Makes the crossing plain red again, so the checks below depend on the rectangle and the disc
    // coming later.
    renderer_->DrawLine({100, 100}, {300, 300}, Color::Hex(0xff0000), 40);
    renderer_->FillRect({180, 180, 40, 40}, Color::Hex(0x00ff00));
    renderer_->FillCircle({200, 200}, 5, Color::White());
    EXPECT_EQ(At(200, 200), (Pixel{0xff, 0xff, 0xff, 0xff}));
    // This point is inside the rectangle but about 21 pixels from the centre of the disc, whose
    // radius is 5.
    EXPECT_EQ(At(185, 185), (Pixel{0, 0xff, 0, 0xff}));
    EXPECT_EQ(At(150, 150), kRed);
}

TEST_F(SdlRendererTest, UnknownOrDestroyedLayerDrawsNothing) {
    const std::optional<int> layer = renderer_->CreateLayer({100, 100});
    ASSERT_TRUE(layer);
    renderer_->BeginLayer(*layer);
    renderer_->Clear(Color::Hex(0xff0000));
    // Destroyed between BeginLayer and EndLayer, so the renderer itself has to point drawing back
    // at the frame.
    renderer_->DestroyLayer(*layer);
    renderer_->DrawLayer(*layer, {0, 0, 100, 100}, Color::White());
    // A number that this renderer has not given out as a layer.
    renderer_->DrawLayer(*layer + 1, {0, 0, 100, 100}, Color::White());
    EXPECT_EQ(At(50, 50), kBackgroundPixel);
    // Destroying the layer being drawn returned drawing to the frame.
    renderer_->FillRect({0, 0, 10, 10}, Color::Hex(0xff0000));
    EXPECT_EQ(At(5, 5), kRed);
    // A layer without width holds no pixels, so none is created.
    EXPECT_FALSE(renderer_->CreateLayer({0, 100}));
}

TEST_F(SdlRendererTest, SavedPngLoadsWithSameSizeAndPixels) {
    renderer_->FillRect({0, 0, 540, 960}, Color::Hex(0xff0000));
    renderer_->Present();
    const std::filesystem::path file = Track(TempFile("frame.png"));
    std::string error;
    ASSERT_TRUE(renderer_->SavePng(file, &error)) << error;

    // SDL_image reads the file back on its own, so the check does not lean on the renderer that
    // wrote it.
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    EXPECT_EQ(loaded->w, 1080);
    EXPECT_EQ(loaded->h, 1920);
    // RGBA32 puts the bytes in the order R, G, B, A on any machine, which the byte indexes below
    // rely on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_NE(rgba, nullptr);
    const auto pixel = [rgba](int x, int y) {
        // pitch is the length of a row in bytes and may include padding, so rows are stepped by
        // pitch and not by width times 4.
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        return Pixel{row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]};
    };
    EXPECT_EQ(pixel(10, 10), kRed);
    EXPECT_EQ(pixel(1000, 1800), kBackgroundPixel);
    // The conversion made a second surface, so both have to be freed.
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
}

TEST_F(SdlRendererTest, SavePngIntoMissingFolderNamesTheFile) {
    // TempFile creates nothing, so the parent folder of this file does not exist.
    const std::filesystem::path file = TempFile("no-such-folder") / "frame.png";
    std::string error;
    EXPECT_FALSE(renderer_->SavePng(file, &error));
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
}

TEST_F(SdlRendererTest, MissingFontIsReportedOnceAndTextIsSkipped) {
    // Drops anything logged by the fixture's own renderer, so that the counts concern the one made
    // next.
    errors_.clear();
    auto renderer = Make({.FontFile = "/nonexistent/NoSuchFont.ttf"});
    ASSERT_TRUE(renderer);
    // The font is looked for at creation: the error is logged before any text is drawn, yet the
    // renderer is still returned.
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("/nonexistent/NoSuchFont.ttf"), std::string::npos) << errors_[0];
    EXPECT_EQ(renderer->FontError().empty(), false);
    EXPECT_FALSE(renderer->CanDrawText());

    renderer->Clear(Color::Black());
    renderer->DrawText("Level 1", {0, 0, 1080, 400}, 96, Color::White(), TextAlign::Center);
    renderer->DrawText("Level 2", {0, 0, 1080, 400}, 96, Color::White(), TextAlign::Center);
    // Shapes still work without a font.
    renderer->FillRect({0, 1000, 10, 10}, Color::Hex(0xff0000));
    renderer->Present();
    EXPECT_EQ(errors_.size(), 1u);
    EXPECT_EQ(renderer->ReadPixel(540, 200), (Pixel{0, 0, 0, 0xff}));
    EXPECT_EQ(renderer->ReadPixel(5, 1005), kRed);
}

TEST_F(SdlRendererTest, BrokenFontFileIsReportedOnceAndTextIsSkipped) {
    const std::filesystem::path file = Track(TempFile("broken.ttf"));
    std::ofstream(file) << "not a font";
    errors_.clear();
    auto renderer = Make({.FontFile = file});
    ASSERT_TRUE(renderer);
    renderer->Clear(Color::Black());
    renderer->DrawText("Level 1", {0, 0, 1080, 400}, 96, Color::White(), TextAlign::Center);
    // A second size after the first failure: loading the font again for each size would report the
    // error twice.
    renderer->DrawText("Level 1", {0, 0, 1080, 400}, 48, Color::White(), TextAlign::Center);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find(file.string()), std::string::npos) << errors_[0];
    EXPECT_FALSE(renderer->CanDrawText());
    EXPECT_EQ(renderer->ReadPixel(540, 200), (Pixel{0, 0, 0, 0xff}));
}

TEST(FontLocator, FindsTheBoldUiFont) {
    std::string error;
    const auto file =
        FontLocator::Locate(FontLocator::kPattern, "/nonexistent/fallback.ttf", &error);
    ASSERT_TRUE(file) << error;
    EXPECT_EQ(file->filename(), "DejaVuSans-Bold.ttf");
}

}  // namespace
}  // namespace engine
