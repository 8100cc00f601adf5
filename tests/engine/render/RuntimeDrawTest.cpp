// Tests for Runtime::Draw: the world through the scene's camera with the UI over it, and a
// renderer let go and drawn into again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/BasicDevice.h"
#include "engine/core/ResourceStore.h"
#include "engine/core/SceneObject.h"
#include "engine/fx/WorldCamera.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/render/SdlRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/tracks/SplinePath.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Draws a small scene through Runtime into a 200 x 400 offscreen surface and reads single pixels
// back. SetUp builds a camera with a known ground colour, a track and a panel, then makes the
// surface. Draw clears, lets the runtime draw and presents, in that order. The tests sample one
// point on the panel and one beside it, also after the surface has been replaced.
constexpr Color kGround = Color::Hex(0x20A040);
constexpr Color kPanel = Color::Hex(0xD02020);

bool Near(SdlRenderer::Pixel pixel, Color color) {
    const auto close = [](std::uint8_t value, float part) {
        return std::abs(static_cast<int>(value) - static_cast<int>(part * 255 + 0.5f)) <= 3;
    };
    return close(pixel.R, color.r) && close(pixel.G, color.g) && close(pixel.B, color.b);
}

class RuntimeDraw : public testing::Test {
protected:
    void SetUp() override {
        Scene& scene = runtime.GetScene();
        SceneObject& camera = scene.CreateObject("Camera");
        WorldCamera::Settings settings;
        settings.Ground = kGround;
        camera.AddComponent<WorldCamera>().SetSettings(settings);
        scene.CreateObject("Track").AddComponent<SplinePath>().SetPoints({{0, 0, 0}, {0, 10, 0}});
        // A panel over the left half of the canvas.
        SceneObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<RectTransform>();
        SceneObject& panel = scene.CreateObject("Panel", &canvas);
        RectTransform& rect = panel.AddComponent<RectTransform>();
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        rect.SetSizeDelta({100, 400});
        panel.AddComponent<Image>().SetColor(kPanel);
        std::string error;
        surface = SdlRenderer::CreateOffscreen(200, 400, {}, &error);
        // A fatal failure in SetUp keeps the test body from running with a null surface.
        ASSERT_NE(surface, nullptr) << error;
    }

    void Draw() {
        // Black is neither the ground nor the panel colour, so a pixel the runtime left out fails
        // the checks.
        surface->Clear(Color::Black());
        runtime.Draw(*surface);
        surface->Present();
    }

    // Before the runtime, so it outlives the runtime's picture of its tracks.
    std::unique_ptr<SdlRenderer> surface;
    ResourceStore resources{std::filesystem::temp_directory_path()};
    MemoryPreferenceStore preferences;
    BasicDevice device{"test"};
    // Built from the three members above, so it is declared after them and destroyed before them.
    Runtime runtime{resources, preferences, device};
};

TEST_F(RuntimeDraw, TheUiLiesOverTheWorld) {
    Draw();
    EXPECT_TRUE(Near(*surface->ReadPixel(50, 200), kPanel));
    EXPECT_TRUE(Near(*surface->ReadPixel(180, 200), kGround));
}

TEST_F(RuntimeDraw, ARendererLetGoIsDrawnAfreshWhenItComesBack) {
    Draw();
    // The runtime lets go while the renderer still exists; after the reset the reference would
    // dangle.
    runtime.ReleaseRenderer(*surface);
    surface.reset();
    std::string error;
    surface = SdlRenderer::CreateOffscreen(200, 400, {}, &error);
    ASSERT_NE(surface, nullptr) << error;
    Draw();
    EXPECT_TRUE(Near(*surface->ReadPixel(180, 200), kGround));
}

}  // namespace
}  // namespace engine
