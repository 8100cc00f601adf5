// Tests for the text texture cache behind SdlRenderer::DrawText: reuse and eviction by frames.
#include "engine/render/TextCache.h"

#include <gtest/gtest.h>

#include "engine/render/SdlRenderer.h"

namespace engine {
namespace {

// Draws text through an offscreen renderer and judges the cache by how many textures it holds
// afterwards. Each test gets its own renderer, so counts start from nothing. Present ends a frame,
// which is the unit a texture's age is measured in.
class TextCacheTest : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        renderer_ = SdlRenderer::CreateOffscreen(1080, 1920, {}, &error);
        // A fatal failure here skips the test body, so Draw never meets a null renderer.
        ASSERT_TRUE(renderer_) << error;
        ASSERT_TRUE(renderer_->CanDrawText()) << renderer_->FontError();
    }

    // The box and alignment are fixed, leaving text, size and colour as the only differences
    // between draws.
    void Draw(const char* text, float size, Color color) {
        renderer_->DrawText(text, {0, 0, 1080, 200}, size, color, TextAlign::Center);
    }

    std::unique_ptr<SdlRenderer> renderer_;
};

TEST_F(TextCacheTest, SameTextSizeAndColourShareOneTexture) {
    for (int frame = 0; frame < 5; ++frame) {
        Draw("Score", 64, Color::White());
        // Alpha is applied when drawing, so fading text keeps its texture.
        Draw("Score", 64, Color::White().WithAlpha(0.1f * static_cast<float>(frame)));
        renderer_->Present();
    }
    // Ten draws over five frames, with alpha from 0 to 0.4 beside full white, leave one entry.
    EXPECT_EQ(renderer_->CachedTextCount(), 1u);
}

TEST_F(TextCacheTest, TextSizeAndColourEachMakeTheirOwnTexture) {
    Draw("Score", 64, Color::White());
    Draw("Score!", 64, Color::White());
    Draw("Score", 65, Color::White());
    Draw("Score", 64, Color::Hex(0xff0000));
    // No Present comes between the draws, so ageing cannot lower the count.
    EXPECT_EQ(renderer_->CachedTextCount(), 4u);
}

TEST_F(TextCacheTest, TextUnusedForEvictionFramesIsFreedAndUsedTextStays) {
    Draw("Old", 64, Color::White());
    for (std::uint64_t frame = 0; frame < TextCache::kEvictAfterFrames; ++frame) {
        Draw("Kept", 64, Color::White());
        renderer_->Present();
    }
    // "Old" shares its first frame with "Kept", so after kEvictAfterFrames presents it is still
    // held; one more frame frees it.
    EXPECT_EQ(renderer_->CachedTextCount(), 2u);
    Draw("Kept", 64, Color::White());
    renderer_->Present();
    EXPECT_EQ(renderer_->CachedTextCount(), 1u);
}

TEST_F(TextCacheTest, EmptyTextDrawsNothing) {
    Draw("", 64, Color::White());
    EXPECT_EQ(renderer_->CachedTextCount(), 0u);
}

}  // namespace
}  // namespace engine
