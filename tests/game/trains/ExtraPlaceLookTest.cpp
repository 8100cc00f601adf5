// Tests for how the extra waiting place looks on level 3's map, drawn by the software renderer:
// while it is offered its lane is dashed and the place shows the video sign; once bought the lane
// is a laid track like the others and the sign is gone. The pictures are kept as artefacts.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/fx/TrackLook.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/WorldRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/tracks/SplinePath.h"
#include "game/trains/AddWaitingPathObj.h"
#include "game/trains/WaitingPathController.h"
#include "game/world/Map.h"
#include "tools/harness/GameHarness.h"

namespace game {
namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
constexpr engine::Color kBackground = engine::Color::Hex(0x17233A);
// The sign's screen (white darkened by 0.8).
constexpr engine::SdlRenderer::Pixel kSignScreen{0x33, 0x33, 0x33, 0xFF};
constexpr engine::SdlRenderer::Pixel kWhite{0xFF, 0xFF, 0xFF, 0xFF};
constexpr float kGauge = 0.56f;

bool Near(engine::SdlRenderer::Pixel a, engine::SdlRenderer::Pixel b) {
    const auto close = [](int x, int y) { return std::abs(x - y) <= 6; };
    return close(a.R, b.R) && close(a.G, b.G) && close(a.B, b.B);
}

// Rails and dashes are bright; the ground, the ballast, the sleepers and the place's pad are not.
bool Bright(engine::SdlRenderer::Pixel p) {
    return 0.299 * p.R + 0.587 * p.G + 0.114 * p.B > 170;
}

class ExtraPlaceLook : public testing::Test {
protected:
    void SetUp() override {
        std::string refusal;
        ASSERT_TRUE(harness.Enter(3, &refusal)) << refusal;
        extra = harness.Waiting().addWaitingPathObj;
        ASSERT_NE(extra, nullptr);
        std::string error;
        surface = engine::SdlRenderer::CreateOffscreen(kWidth, kHeight, {}, &error);
        ASSERT_NE(surface, nullptr) << error;
    }

    void TearDown() override {
        if (surface) {
            harness.Runtime().ReleaseRenderer(*surface);
        }
    }

    void Draw(const char* artefact) {
        surface->Clear(kBackground);
        harness.Runtime().Draw(*surface);
        surface->Present();
        camera = engine::WorldRenderer::CameraOf(harness.Scene(), {kWidth, kHeight}).value();
        const std::filesystem::path file = std::filesystem::path(RAILBOX_ARTEFACT_DIR) / artefact;
        std::filesystem::create_directories(file.parent_path());
        std::string error;
        EXPECT_TRUE(surface->SavePng(file, &error)) << error;
    }

    engine::SdlRenderer::Pixel At(engine::Vec3 world) {
        const engine::Vec2 p = camera.WorldToScreen(world);
        return surface->ReadPixel(static_cast<int>(p.x), static_cast<int>(p.y))
            .value_or(engine::SdlRenderer::Pixel{});
    }

    // Along a lane's right rail over its straight middle (from 30 % to 70 % of its length), how
    // many points show something bright within a pixel of them (a rail or a dash) and how many
    // show nothing bright (a gap between dashes).
    struct RailCount {
        int bright = 0;
        int dark = 0;
    };
    RailCount AlongRail(const engine::SplinePath& lane) {
        RailCount count;
        constexpr int kSamples = 80;
        for (int i = 0; i <= kSamples; ++i) {
            const double percent = 0.3 + 0.4 * i / kSamples;
            const engine::SplinePath::Sample s = lane.Evaluate(percent);
            const engine::Vec3 right{s.forward.y, -s.forward.x, 0};
            const engine::Vec2 p = camera.WorldToScreen(s.position + right * (kGauge / 2));
            bool bright = false;
            for (const engine::SdlRenderer::Pixel pixel :
                 surface->ReadPixels(static_cast<int>(p.x) - 1, static_cast<int>(p.y) - 1, 3, 3)) {
                bright = bright || Bright(pixel);
            }
            ++(bright ? count.bright : count.dark);
        }
        return count;
    }

    // The sign's play mark is white at its middle and its screen dark round it.
    bool ShowsVideoSign() {
        const engine::Vec3 centre = extra->Object().GetTransform().Position();
        const engine::Vec2 size = AddWaitingPathObj::kVideoSignSize;
        const bool mark = Near(At(centre), kWhite);
        const bool screen =
            Near(At(centre + engine::Vec3{0.4f * size.x, 0.4f * size.y, 0}), kSignScreen) &&
            Near(At(centre - engine::Vec3{0.4f * size.x, 0.4f * size.y, 0}), kSignScreen);
        return mark && screen;
    }

    GameHarness harness{RAILBOX_ASSETS_DIR};
    AddWaitingPathObj* extra = nullptr;
    std::unique_ptr<engine::SdlRenderer> surface;
    engine::Camera camera;
};

TEST_F(ExtraPlaceLook, WhileOfferedTheLaneIsDashedAndThePlaceShowsTheVideoSign) {
    Draw("Level3ExtraPlaceOffered.png");
    engine::SplinePath* lane = extra->ExtraLane();
    ASSERT_NE(lane, nullptr);
    EXPECT_EQ(lane->Object().Name(), "Lane4");
    const RailCount dashed = AlongRail(*lane);
    EXPECT_GT(dashed.bright, 20) << "dashes along the rail";
    EXPECT_GT(dashed.dark, 10) << "gaps between the dashes";
    EXPECT_TRUE(ShowsVideoSign());
    // The lane beside it is laid: rail all along.
    const engine::SceneObject* laid = harness.Map().Object().Find("Tracks/Lane3");
    ASSERT_NE(laid, nullptr);
    EXPECT_EQ(AlongRail(*laid->GetComponent<engine::SplinePath>()).dark, 0);
}

TEST_F(ExtraPlaceLook, OnceBoughtTheLaneIsLaidAndTheSignIsGone) {
    Draw("Level3ExtraPlaceOfferedBeforeBuying.png");
    extra->ActivateWaitingPath();
    Draw("Level3ExtraPlaceBought.png");
    EXPECT_EQ(AlongRail(*extra->ExtraLane()).dark, 0);
    EXPECT_FALSE(ShowsVideoSign());
    // The next level offers the place again, dashed.
    std::string refusal;
    ASSERT_TRUE(harness.Restart(&refusal)) << refusal;
    Draw("Level3ExtraPlaceOfferedAgain.png");
    EXPECT_GT(AlongRail(*extra->ExtraLane()).dark, 10);
    EXPECT_TRUE(ShowsVideoSign());
}

}  // namespace
}  // namespace game
