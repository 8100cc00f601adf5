// Tests for WorldRenderer: a small world drawn into a software surface (rails, a train, a box,
// turned, lifted, outlined, by layer) read back pixel by pixel, and the tracks' layer drawn
// again only when the tracks or their framing change.
#include "engine/render/WorldRenderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/fx/MeshRenderer.h"
#include "engine/fx/OutlineEffect.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/ShapeRenderer.h"
#include "engine/fx/TrackLook.h"
#include "engine/fx/WorldCamera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/tracks/SplinePath.h"

namespace engine {
namespace {

constexpr Color kGround = Color::Hex(0x20A040);
constexpr Color kRed = Color::Hex(0xD02020);
constexpr Color kBlue = Color::Hex(0x2040D0);
constexpr Color kYellow = Color::Hex(0xE0D020);
constexpr Color kRailColour = Color::Hex(0xC9D3DF);

// A straight track up the middle of a 200 x 400 canvas; with the margin the world is x from -1
// to 1 and y from -1 to 11, so a unit of ground is 33.3 pixels.
class WorldScene {
public:
    WorldScene() {
        SceneObject& camera = scene.CreateObject("Camera");
        WorldCamera::Settings settings;
        settings.Margin = 1;
        settings.HeightLift = 0.5f;
        settings.Ground = kGround;
        camera.AddComponent<WorldCamera>().SetSettings(settings);
        SceneObject& track = scene.CreateObject("Track");
        path = &track.AddComponent<SplinePath>();
        path->SetPoints({{0, 0, 0}, {0, 10, 0}});
    }

    SceneObject& Shape(const std::string& name, ShapeRenderer::Shape shape, Vec2 size, Color color,
                       Vec3 at, ShapeRenderer::Layer layer = ShapeRenderer::Layer::Body) {
        SceneObject& object = scene.CreateObject(name);
        object.GetTransform().SetPosition(at);
        auto& renderer = object.AddComponent<ShapeRenderer>();
        renderer.SetShape(shape);
        renderer.SetSize(size);
        renderer.SetLayer(layer);
        object.AddComponent<MeshRenderer>().SetMaterials({Material{"Body", color, ""}});
        return object;
    }

    Scene scene;
    SplinePath* path = nullptr;
};

bool Near(SdlRenderer::Pixel pixel, Color color) {
    const auto close = [](std::uint8_t value, float part) {
        return std::abs(static_cast<int>(value) - static_cast<int>(part * 255 + 0.5f)) <= 3;
    };
    return close(pixel.R, color.r) && close(pixel.G, color.g) && close(pixel.B, color.b);
}

class WorldPicture : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        surface = SdlRenderer::CreateOffscreen(200, 400, {}, &error);
        ASSERT_NE(surface, nullptr) << error;
    }

    void Draw() {
        WorldRenderer world(*surface);
        surface->Clear(Color::Black());
        world.Draw(world_.scene);
        camera = world.CurrentCamera();
        surface->Present();
    }

    // The colour seen at a world point.
    SdlRenderer::Pixel At(Vec3 world) {
        const Vec2 p = camera.WorldToScreen(world);
        const auto pixel = surface->ReadPixel(static_cast<int>(p.x), static_cast<int>(p.y));
        EXPECT_TRUE(pixel.has_value()) << world.x << ", " << world.y;
        return pixel.value_or(SdlRenderer::Pixel{});
    }

    WorldScene world_;
    std::unique_ptr<SdlRenderer> surface;
    Camera camera;
};

TEST_F(WorldPicture, RailsLieOnSleepersAlongThePathAndGroundAroundThem) {
    Draw();
    EXPECT_NEAR(camera.PixelsPerUnit(), 400.0f / 12, 1e-3f);
    // Both rails, half the gauge either side, all the way along.
    for (float y : {0.5f, 5.0f, 9.5f}) {
        EXPECT_TRUE(Near(At({-0.28f, y, 0}), kRailColour)) << y;
        EXPECT_TRUE(Near(At({0.28f, y, 0}), kRailColour)) << y;
    }
    // Between the rails there is no rail; away from the track there is only ground.
    EXPECT_FALSE(Near(At({0, 5, 0}), kRailColour));
    EXPECT_TRUE(Near(At({0.9f, 5, 0}), kGround));
    EXPECT_TRUE(Near(At({-0.9f, 2, 0}), kGround));
    EXPECT_TRUE(Near(At({0, -0.8f, 0}), kGround));
}

TEST_F(WorldPicture, ADashedTrackShowsItsRailsAsDashesOnBareGround) {
    world_.path->Object().AddComponent<TrackLook>().SetStyle(TrackLook::Style::Dashed);
    Draw();
    constexpr Color kDash = Color::Hex(0xF4F1E8);
    int dashes = 0;
    int gaps = 0;
    for (float y = 2; y < 8; y += 0.05f) {
        const SdlRenderer::Pixel rail = At({0.28f, y, 0});
        EXPECT_TRUE(Near(rail, kDash) || Near(rail, kGround)) << y;
        ++(Near(rail, kDash) ? dashes : gaps);
        // No ballast or sleepers between the rails.
        EXPECT_TRUE(Near(At({0, y, 0}), kGround)) << y;
    }
    EXPECT_GT(dashes, 40);
    EXPECT_GT(gaps, 30);
}

TEST_F(WorldPicture, AVideoSignIsADarkScreenWithAPlayMarkInItsColour) {
    world_.Shape("Sign", ShapeRenderer::Shape::Video, {2, 1.5f}, Color::White(), {0, 5, 0});
    Draw();
    EXPECT_TRUE(Near(At({0, 5, 0}), Color::White()));
    // The mark points across: its tip side and the screen's corners are dark.
    const Color screen = Color::Hex(0x333333);
    EXPECT_TRUE(Near(At({0.7f, 5, 0}), screen));
    EXPECT_TRUE(Near(At({-0.8f, 5.6f, 0}), screen));
    EXPECT_TRUE(Near(At({0.8f, 4.4f, 0}), screen));
    EXPECT_TRUE(Near(At({-0.2f, 5.5f, 0}), screen));
}

TEST_F(WorldPicture, TrainAndBoxShowTheirColoursWhereTheyStand) {
    world_.Shape("Engine", ShapeRenderer::Shape::Engine, {0.8f, 1.6f}, kRed, {0, 3, 0});
    world_.Shape("Box", ShapeRenderer::Shape::Box, {0.6f, 0.6f}, kBlue, {0, 8, 0});
    Draw();
    // The engine's body beside its nose mark, and its darker cab at the back.
    EXPECT_TRUE(Near(At({0.3f, 3.0f, 0}), kRed));
    const SdlRenderer::Pixel cab = At({0, 2.4f, 0});
    EXPECT_FALSE(Near(cab, kRed));
    EXPECT_GT(cab.R, cab.G);
    EXPECT_TRUE(Near(At({0, 8, 0}), kBlue));
    // Beyond the box's side the rail shows again, and above the engine's nose the track.
    EXPECT_TRUE(Near(At({0.28f, 8.45f, 0}), kRailColour));
    EXPECT_FALSE(Near(At({0, 3.95f, 0}), kRed));
}

TEST_F(WorldPicture, EngineNoseMarksTheWayItFaces) {
    SceneObject& engine =
        world_.Shape("Engine", ShapeRenderer::Shape::Engine, {0.8f, 1.6f}, kRed, {0, 5, 0});
    Draw();
    // Facing forward: the cab darkens the back, the front half is body colour round the nose.
    EXPECT_FALSE(Near(At({0.3f, 4.4f, 0}), kRed));
    EXPECT_TRUE(Near(At({0.3f, 5.6f, 0}), kRed));
    // Turned round, the cab is at the front.
    engine.GetTransform().SetRotation(180);
    Draw();
    EXPECT_TRUE(Near(At({0.3f, 4.4f, 0}), kRed));
    EXPECT_FALSE(Near(At({0.3f, 5.6f, 0}), kRed));
}

TEST_F(WorldPicture, ShapesTurnWithTheirObject) {
    SceneObject& wagon =
        world_.Shape("Wagon", ShapeRenderer::Shape::Box, {0.3f, 1.6f}, kBlue, {0, 5, 0});
    wagon.GetTransform().SetRotation(90);
    Draw();
    // Lying across the track: long along x, narrow along y.
    EXPECT_TRUE(Near(At({0.6f, 5, 0}), kBlue));
    EXPECT_TRUE(Near(At({-0.6f, 5, 0}), kBlue));
    EXPECT_FALSE(Near(At({0, 5.6f, 0}), kBlue));
}

TEST_F(WorldPicture, AnOffsetShapeTurnsAboutItsObject) {
    // A gate's bar hinged at its post: it reaches 1.4 to the right, and turned a quarter it
    // reaches 1.4 forward.
    SceneObject& bar =
        world_.Shape("Bar", ShapeRenderer::Shape::Box, {1.4f, 0.2f}, kYellow, {-0.7f, 3, 0});
    bar.GetComponent<ShapeRenderer>()->SetOffset({0.7f, 0});
    Draw();
    EXPECT_TRUE(Near(At({0.5f, 3, 0}), kYellow));
    EXPECT_FALSE(Near(At({-0.7f, 3.8f, 0}), kYellow));
    bar.GetTransform().SetRotation(90);
    Draw();
    EXPECT_FALSE(Near(At({0.5f, 3, 0}), kYellow));
    EXPECT_TRUE(Near(At({-0.7f, 3.8f, 0}), kYellow));
}

TEST_F(WorldPicture, AColourOfItsOwnIsDrawnPlainOverTheMaterial) {
    SceneObject& pad =
        world_.Shape("Pad", ShapeRenderer::Shape::Box, {0.9f, 0.9f}, kBlue, {0, 5, 0});
    pad.GetComponent<MeshRenderer>()->SetMaterials({Material{"Pad", kBlue, "Cross"}});
    pad.GetComponent<ShapeRenderer>()->SetOwnColor(kYellow);
    Draw();
    // Where the cross would run, the colour is plain.
    EXPECT_TRUE(Near(At({0, 5, 0}), kYellow));
    EXPECT_TRUE(Near(At({0.2f, 5.2f, 0}), kYellow));
}

TEST_F(WorldPicture, HeightLiftsAShapeUpTheScreen) {
    world_.Shape("Jumping", ShapeRenderer::Shape::Box, {0.4f, 0.4f}, kYellow, {0.5f, 5, 2});
    Draw();
    // Two units up at half a unit of lift each: seen one unit further up the screen.
    EXPECT_TRUE(Near(At({0.5f, 6, 0}), kYellow));
    EXPECT_FALSE(Near(At({0.5f, 5, 0}), kYellow));
    EXPECT_TRUE(Near(At({0.5f, 5, 2}), kYellow));
}

TEST_F(WorldPicture, LoadsAreDrawnOverBodiesWhateverTheirOrder) {
    world_.Shape("Item", ShapeRenderer::Shape::Circle, {0.4f, 0.4f}, kYellow, {0, 5, 0},
                 ShapeRenderer::Layer::Load);
    world_.Shape("Wagon", ShapeRenderer::Shape::Box, {0.8f, 1.2f}, kBlue, {0, 5, 0});
    Draw();
    EXPECT_TRUE(Near(At({0, 5, 0}), kYellow));
    EXPECT_TRUE(Near(At({0.3f, 5.4f, 0}), kBlue));
}

TEST_F(WorldPicture, InactiveObjectsAndDisabledShapesAreNotDrawn) {
    world_.Shape("Hidden", ShapeRenderer::Shape::Box, {0.6f, 0.6f}, kRed, {0, 3, 0})
        .SetActive(false);
    world_.Shape("Off", ShapeRenderer::Shape::Box, {0.6f, 0.6f}, kBlue, {0, 7, 0})
        .GetComponent<ShapeRenderer>()
        ->SetEnabled(false);
    Draw();
    EXPECT_FALSE(Near(At({0, 3, 0}), kRed));
    EXPECT_FALSE(Near(At({0, 7, 0}), kBlue));
}

TEST_F(WorldPicture, AnEnabledOutlineRingsTheShapeInItsColourAndWidth) {
    SceneObject& wagon =
        world_.Shape("Wagon", ShapeRenderer::Shape::Box, {0.6f, 1.0f}, kBlue, {0.2f, 5, 0});
    auto& outline = wagon.AddComponent<OutlineEffect>();
    outline.SetOutlineColor(kRed);
    outline.SetOutlineWidth(3);  // six pixels
    Draw();
    const Vec2 edge = camera.WorldToScreen({0.5f, 5, 0});
    const auto pixel = [&](float dx) {
        return *surface->ReadPixel(static_cast<int>(edge.x + dx), static_cast<int>(edge.y));
    };
    EXPECT_TRUE(Near(pixel(-2), kBlue));
    EXPECT_TRUE(Near(pixel(3), kRed));
    EXPECT_FALSE(Near(pixel(9), kRed));
    outline.SetEnabled(false);
    Draw();
    EXPECT_FALSE(Near(pixel(3), kRed));
}

TEST_F(WorldPicture, TheMaterialPatternMarksTheBody) {
    SceneObject& box =
        world_.Shape("Box", ShapeRenderer::Shape::Box, {0.9f, 0.9f}, kYellow, {0, 5, 0});
    // Marks crossed going across the middle of the box, inside its edges.
    const auto marksAcross = [&] {
        const Vec2 from = camera.WorldToScreen({-0.4f, 5, 0});
        const Vec2 to = camera.WorldToScreen({0.4f, 5, 0});
        int marks = 0;
        bool inMark = false;
        for (int x = static_cast<int>(from.x); x <= static_cast<int>(to.x); ++x) {
            const bool mark = !Near(*surface->ReadPixel(x, static_cast<int>(from.y)), kYellow);
            marks += mark && !inMark ? 1 : 0;
            inMark = mark;
        }
        return marks;
    };
    Draw();
    EXPECT_EQ(marksAcross(), 0);
    // Two stripes run along the box.
    box.GetComponent<MeshRenderer>()->SetMaterials({Material{"Body", kYellow, "Stripes"}});
    Draw();
    EXPECT_EQ(marksAcross(), 2);
    // Planks run across it, so going across meets none.
    box.GetComponent<MeshRenderer>()->SetMaterials({Material{"Body", kYellow, "Planks"}});
    Draw();
    EXPECT_EQ(marksAcross(), 0);
    EXPECT_FALSE(Near(At({0, 5.18f, 0}), kYellow) && Near(At({0, 5.2f, 0}), kYellow) &&
                 Near(At({0, 5.22f, 0}), kYellow));
}

// What a shape's material cannot give has a plain default: a slot the MeshRenderer lacks is
// white, a pattern the renderer does not know draws no marks.
TEST_F(WorldPicture, AMissingMaterialIsWhiteAndAnUnknownPatternPlain) {
    SceneObject& box =
        world_.Shape("Box", ShapeRenderer::Shape::Box, {0.9f, 0.9f}, kYellow, {0, 5, 0});
    box.GetComponent<ShapeRenderer>()->SetMaterialSlot(3);
    Draw();
    EXPECT_TRUE(Near(At({0, 5, 0}), Color::White()));
    box.GetComponent<ShapeRenderer>()->SetMaterialSlot(0);
    box.GetComponent<MeshRenderer>()->SetMaterials({Material{"Body", kYellow, "Tartan"}});
    Draw();
    for (float x = -0.4f; x <= 0.4f; x += 0.05f) {
        EXPECT_TRUE(Near(At({x, 5, 0}), kYellow)) << x;
        EXPECT_TRUE(Near(At({0, 5 + x, 0}), kYellow)) << x;
    }
}

TEST_F(WorldPicture, ParticlesShowAtTheirEmitterAndFadeAsTheyAge) {
    SceneObject& smoke = world_.scene.CreateObject("Smoke");
    smoke.GetTransform().SetPosition({0.6f, 4, 0});
    auto& emitter = smoke.AddComponent<ParticleSystem>();
    emitter.Simulation().SetSettings(
        {.rate = 100, .lifetime = 1, .speed = 0, .maxParticles = 10, .size = 0.4f, .color = kRed});
    Draw();
    EXPECT_TRUE(Near(At({0.6f, 4, 0}), kGround));
    emitter.Simulation().Step(0.02f, true);
    Draw();
    const SdlRenderer::Pixel young = At({0.6f, 4, 0});
    EXPECT_GT(young.R, 180);
    // Nearly at the end of their lives they hardly show.
    emitter.Simulation().Step(0.95f, false);
    Draw();
    const SdlRenderer::Pixel old = At({0.6f, 4, 0});
    EXPECT_LT(old.R, 60);
    EXPECT_FALSE(emitter.Simulation().Particles().empty());
}

TEST_F(WorldPicture, ASceneWithoutAWorldCameraDrawsNoWorld) {
    world_.scene.FindObject("Camera")->SetActive(false);
    Draw();
    EXPECT_TRUE(Near(*surface->ReadPixel(100, 200), Color::Black()));
}

// What a tap is seen through is what was drawn: the same framing without a draw.
TEST_F(WorldPicture, TheCameraOfASceneIsTheOneItsFrameIsDrawnThrough) {
    Draw();
    const std::optional<Camera> framed = WorldRenderer::CameraOf(world_.scene, {200, 400});
    ASSERT_TRUE(framed.has_value());
    for (const Vec3 point : {Vec3{0, 0, 0}, Vec3{0, 10, 0}, Vec3{3, 5, 1}}) {
        const Vec2 drawn = camera.WorldToScreen(point);
        const Vec2 seen = framed->WorldToScreen(point);
        EXPECT_FLOAT_EQ(seen.x, drawn.x);
        EXPECT_FLOAT_EQ(seen.y, drawn.y);
    }
    world_.scene.FindObject("Camera")->SetActive(false);
    EXPECT_FALSE(WorldRenderer::CameraOf(world_.scene, {200, 400}).has_value());
}

// The camera size of a fixed view: screens up to 20:9 tall see 2 x targetSize of ground between
// the bars, taller ones proportionally more; the frame drawn is seen through that same camera.
struct ViewSizeCase {
    const char* name;
    Vec2 screen;
    float widening;
};

class WorldViewSize : public testing::TestWithParam<ViewSizeCase> {};

TEST_P(WorldViewSize, TallScreensWidenTheTargetSize) {
    const ViewSizeCase& c = GetParam();
    constexpr float kTargetSize = 5;
    WorldScene world;
    auto* view = world.scene.FindObjectOfType<WorldCamera>();
    WorldCamera::Settings settings = view->GetSettings();
    settings.TargetSize = kTargetSize;
    view->SetSettings(settings);
    const Camera camera = WorldRenderer::CameraOf(world.scene, c.screen).value();
    EXPECT_NEAR(camera.Widening(), c.widening, 1e-4f);
    EXPECT_NEAR(camera.PixelsPerUnit(), c.screen.y / (2 * kTargetSize * c.widening), 1e-2f);
    // The tracks' middle stays in the screen's middle.
    const Vec2 middle = camera.WorldToScreen({0, 5, 0});
    EXPECT_NEAR(middle.x, c.screen.x / 2, 0.5f);
    EXPECT_NEAR(middle.y, c.screen.y / 2, 0.5f);

    std::string error;
    auto surface = SdlRenderer::CreateOffscreen(static_cast<int>(c.screen.x),
                                                static_cast<int>(c.screen.y), {}, &error);
    ASSERT_NE(surface, nullptr) << error;
    WorldRenderer renderer(*surface);
    renderer.Draw(world.scene);
    EXPECT_EQ(renderer.CurrentCamera().PixelsPerUnit(), camera.PixelsPerUnit());
    EXPECT_EQ(renderer.CurrentCamera().WorldToScreen({1, 2, 0}), camera.WorldToScreen({1, 2, 0}));
}

INSTANTIATE_TEST_SUITE_P(Screens, WorldViewSize,
                         testing::Values(ViewSizeCase{"Phone20By9Keeps", {1080, 2400}, 1},
                                         ViewSizeCase{
                                             "Taller22By9WidensATenth", {1080, 2640}, 1.1f},
                                         ViewSizeCase{"Tablet3By4Keeps", {1536, 2048}, 1},
                                         ViewSizeCase{"Canvas16By9Keeps", {1080, 1920}, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Counts what is asked of it; it has layers, or none when made without.
class CountingRenderer final : public Renderer {
public:
    explicit CountingRenderer(bool layers) : layers_(layers) {}

    Vec2 OutputSize() const override { return size; }
    void Clear(Color) override {}
    void FillRect(RectF, Color) override { ++fills; }
    void DrawRectOutline(RectF, Color, float) override {}
    void DrawLine(Vec2, Vec2, Color, float) override { ++lines; }
    void FillCircle(Vec2, float, Color) override {}
    void FillTriangle(Vec2, Vec2, Vec2, Color) override {}
    void DrawText(std::string_view, RectF, float, Color, TextAlign) override {}
    void SetClip(std::optional<RectF>) override {}
    std::optional<int> CreateLayer(Vec2) override {
        if (!layers_) {
            return std::nullopt;
        }
        ++created;
        return created;
    }
    void BeginLayer(int) override { ++layerDrawings; }
    void DrawLayer(int layer, RectF, Color) override { copied.push_back(layer); }
    void DestroyLayer(int) override { ++destroyed; }
    void Present() override {}
    bool SavePng(const std::filesystem::path&, std::string*) override { return false; }

    Vec2 size{200, 400};
    int fills = 0;
    int lines = 0;
    int created = 0;
    int layerDrawings = 0;
    int destroyed = 0;
    std::vector<int> copied;

private:
    bool layers_;
};

TEST(WorldRendererLayer, TracksAreDrawnOnceAndCopiedWhileNothingChanges) {
    WorldScene world;
    SceneObject& box =
        world.Shape("Box", ShapeRenderer::Shape::Box, {0.6f, 0.6f}, kBlue, {0, 5, 0});
    CountingRenderer counting(true);
    {
        WorldRenderer renderer(counting);
        for (int frame = 0; frame < 3; ++frame) {
            box.GetTransform().SetPosition({0, 5.0f + static_cast<float>(frame), 0});
            renderer.Draw(world.scene);
        }
        EXPECT_EQ(counting.created, 1);
        EXPECT_EQ(counting.layerDrawings, 1);
        EXPECT_EQ(counting.copied, (std::vector<int>{1, 1, 1}));

        // A path moved, its points changed, the framing changed, the canvas resized: each
        // draws the tracks again, and only a new size needs a new layer.
        world.path->GetTransform().SetPosition({1, 0, 0});
        renderer.Draw(world.scene);
        EXPECT_EQ(counting.layerDrawings, 2);
        world.path->SetPoints({{0, 0, 0}, {0, 12, 0}});
        renderer.Draw(world.scene);
        EXPECT_EQ(counting.layerDrawings, 3);
        auto* camera = world.scene.FindObjectOfType<WorldCamera>();
        WorldCamera::Settings settings = camera->GetSettings();
        settings.TopBar = 100;
        camera->SetSettings(settings);
        renderer.Draw(world.scene);
        EXPECT_EQ(counting.layerDrawings, 4);
        counting.size = {100, 200};
        renderer.Draw(world.scene);
        renderer.Draw(world.scene);
        EXPECT_EQ(counting.layerDrawings, 5);
        EXPECT_EQ(counting.created, 2);
        EXPECT_EQ(counting.destroyed, 1);
    }
    // The renderer's layer goes with it.
    EXPECT_EQ(counting.destroyed, 2);
}

TEST(WorldRendererLayer, ANewPathOrAGoneOneRedrawsTheTracks) {
    WorldScene world;
    CountingRenderer counting(true);
    WorldRenderer renderer(counting);
    renderer.Draw(world.scene);
    SceneObject& spur = world.scene.CreateObject("Spur");
    spur.AddComponent<SplinePath>().SetPoints({{0, 5, 0}, {3, 8, 0}});
    renderer.Draw(world.scene);
    EXPECT_EQ(counting.layerDrawings, 2);
    spur.SetActive(false);
    renderer.Draw(world.scene);
    renderer.Draw(world.scene);
    EXPECT_EQ(counting.layerDrawings, 3);
}

TEST(WorldRendererLayer, GroundShapesLieInTheLayerAndDrawItAgainWhenTheyChange) {
    WorldScene world;
    SceneObject& dock = world.Shape("Dock", ShapeRenderer::Shape::Box, {1, 1}, kBlue, {0, 5, 0},
                                    ShapeRenderer::Layer::Ground);
    SceneObject& box = world.Shape("Box", ShapeRenderer::Shape::Box, {0.6f, 0.6f}, kRed, {0, 8, 0});
    CountingRenderer counting(true);
    WorldRenderer renderer(counting);
    renderer.Draw(world.scene);
    const int linesBefore = counting.lines;
    renderer.Draw(world.scene);
    // Only the box is drawn again: its body is one line.
    EXPECT_EQ(counting.lines - linesBefore, 1);
    EXPECT_EQ(counting.layerDrawings, 1);
    box.GetTransform().SetPosition({0, 7, 0});
    renderer.Draw(world.scene);
    EXPECT_EQ(counting.layerDrawings, 1);

    // The dock moved, its colour changed, it went, a track turned dashed: each draws it again.
    dock.GetTransform().SetPosition({0, 4, 0});
    renderer.Draw(world.scene);
    EXPECT_EQ(counting.layerDrawings, 2);
    dock.GetComponent<MeshRenderer>()->SetMaterials({Material{"Body", kYellow, ""}});
    renderer.Draw(world.scene);
    EXPECT_EQ(counting.layerDrawings, 3);
    dock.SetActive(false);
    renderer.Draw(world.scene);
    EXPECT_EQ(counting.layerDrawings, 4);
    auto& look = world.path->Object().AddComponent<TrackLook>();
    renderer.Draw(world.scene);
    EXPECT_EQ(counting.layerDrawings, 4) << "a track is laid unless its look says otherwise";
    look.SetStyle(TrackLook::Style::Dashed);
    renderer.Draw(world.scene);
    renderer.Draw(world.scene);
    EXPECT_EQ(counting.layerDrawings, 5);
}

TEST(WorldRendererLayer, ShapesOffTheScreenOrUnseenAreNotDrawn) {
    WorldScene world;
    CountingRenderer counting(true);
    WorldRenderer renderer(counting);
    renderer.Draw(world.scene);
    const int linesOfTheTracks = counting.lines;
    world.Shape("Far", ShapeRenderer::Shape::Box, {0.6f, 0.6f}, kRed, {30, 5, 0});
    world.Shape("Below", ShapeRenderer::Shape::Box, {0.6f, 0.6f}, kRed, {0, -9, 0});
    world.Shape("Clear", ShapeRenderer::Shape::Box, {0.6f, 0.6f}, kRed.WithAlpha(0), {0, 5, 0});
    renderer.Draw(world.scene);
    EXPECT_EQ(counting.lines, linesOfTheTracks);
    // Half off the edge is still drawn.
    world.Shape("Edge", ShapeRenderer::Shape::Box, {4, 0.6f}, kRed, {3.5f, 5, 0});
    renderer.Draw(world.scene);
    EXPECT_EQ(counting.lines, linesOfTheTracks + 1);
}

TEST(WorldRendererLayer, WithoutLayersTheTracksAreDrawnEveryFrame) {
    WorldScene world;
    CountingRenderer counting(false);
    WorldRenderer renderer(counting);
    renderer.Draw(world.scene);
    const int linesOfOneFrame = counting.lines;
    EXPECT_GT(linesOfOneFrame, 50);
    renderer.Draw(world.scene);
    EXPECT_EQ(counting.lines, 2 * linesOfOneFrame);
    EXPECT_EQ(counting.layerDrawings, 0);
}

}  // namespace
}  // namespace engine
