// A finger on a real window and renderer whose shape is not the canvas's 9:16: SDL's renderer
// maps the finger into its letterboxed viewport, and the game must map it once more only as far
// as the window's bars, so the touch lands where the train is drawn and starts it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/Application.h"
#include "engine/core/Scene.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/WorldRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/tracks/PathFollower.h"
#include "game/trains/TrainEngine.h"
#include "game/trains/TrainHandler.h"
#include "game/world/EntryPoint.h"
#include "tests/support/TempFolder.h"

namespace app {
namespace {

// Wider than 9:16 and taller than it, each with bars on its own sides.
constexpr int kShapes[][2] = {{800, 900}, {400, 1000}, {390, 844}};
constexpr int kFramesToTheReadyTrain = 60 * 12;

game::TrainEngine* ReadyTrain(engine::Scene& scene) {
    game::EntryPoint* entry = scene.FindObjectOfType<game::EntryPoint>();
    if (!entry || !entry->GetTrainHandler()) {
        return nullptr;
    }
    for (game::TrainEngine* train : entry->GetTrainHandler()->ActiveEngines()) {
        if (train->CanBeInteracted() && !train->Follower()->Follow()) {
            return train;
        }
    }
    return nullptr;
}

// A finger event as the platform gives it: a fraction of the window, before SDL's renderer
// maps it.
void PushFinger(Uint32 type, engine::Vec2 windowFraction) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = 1;
    event.tfinger.x = windowFraction.x;
    event.tfinger.y = windowFraction.y;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

// The game in its window on the shipped assets, with its data in `data`.
std::unique_ptr<Application> OpenWindowed(const tests::TempFolder& data) {
    AppOptions options;
    options.dataDir = data.Path();
    options.assetsDir = RAILBOX_ASSETS_DIR;
    options.buildAssetsDir = RAILBOX_BUILD_ASSETS_DIR;
    std::string error;
    std::unique_ptr<Application> game = Application::Create(options, &error);
    EXPECT_NE(game, nullptr) << error;
    return game;
}

TEST(WindowTouch, AFingerOnTheFirstTrainStartsItInAWindowOfAnotherShape) {
    for (const auto& shape : kShapes) {
        SCOPED_TRACE(std::to_string(shape[0]) + " x " + std::to_string(shape[1]));
        tests::TempFolder data;
        std::unique_ptr<Application> game = OpenWindowed(data);
        ASSERT_NE(game, nullptr);
        engine::SdlWindow& window = *game->Window();
        SDL_SetWindowSize(window.Native(), shape[0], shape[1]);
        // The window's new size reaches the renderer and the game through their events.
        ASSERT_FALSE(game->StepWindow(0).has_value());

        engine::Scene& scene = game->GetRuntime().GetScene();
        game::TrainEngine* train = nullptr;
        for (int frame = 0; frame < kFramesToTheReadyTrain && !train; ++frame) {
            game->StepFrame();
            train = ReadyTrain(scene);
        }
        ASSERT_NE(train, nullptr) << "no train stood ready on level 1";

        const std::optional<engine::Camera> camera =
            engine::WorldRenderer::CameraOf(scene, window.CanvasSize());
        ASSERT_TRUE(camera.has_value());
        const engine::Vec2 canvas = camera->WorldToScreen(train->GetTransform().Position());
        const engine::Vec2 windowPoint = window.CurrentLetterbox().CanvasToWindow(canvas);
        const engine::Vec2 size = window.Size();
        ASSERT_EQ(size.x, shape[0]);
        const engine::Vec2 fraction{windowPoint.x / size.x, windowPoint.y / size.y};
        PushFinger(SDL_FINGERDOWN, fraction);
        PushFinger(SDL_FINGERUP, fraction);
        ASSERT_FALSE(game->StepWindow(0).has_value());
        game->StepFrame();
        EXPECT_TRUE(train->Follower()->Follow())
            << "the touch at canvas " << canvas.x << ", " << canvas.y << " did not start the train";
    }
}

// A hidden window (a page in a tab not shown, a locked phone) or a minimised one is the game in
// the background: its time stands still however long that lasts, and goes on once it is back.
TEST(WindowTouch, GameTimeStandsStillWhileTheWindowIsHiddenOrMinimised) {
    const Uint8 leaves[][2] = {{SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN},
                               {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}};
    tests::TempFolder data;
    std::unique_ptr<Application> game = OpenWindowed(data);
    ASSERT_NE(game, nullptr);
    const auto gameTime = [&] { return game->GetRuntime().Time().time; };
    for (const auto& leave : leaves) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = SDL_GetWindowID(game->Window()->Native());
        event.window.event = leave[0];
        ASSERT_EQ(SDL_PushEvent(&event), 1);
        const double before = gameTime();
        for (int pass = 0; pass < 30; ++pass) {
            ASSERT_FALSE(game->StepWindow(1.0).has_value());
        }
        EXPECT_EQ(gameTime(), before) << "30 s away";
        event.window.event = leave[1];
        ASSERT_EQ(SDL_PushEvent(&event), 1);
        ASSERT_FALSE(game->StepWindow(0.05).has_value());
        EXPECT_GT(gameTime(), before);
    }
}

}  // namespace
}  // namespace app
