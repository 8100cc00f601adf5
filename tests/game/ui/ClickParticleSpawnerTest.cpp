// The click-particle spawner on a canvas, pressed through the UI system on the virtual clock:
// one effect per press wherever it lands, at the pointer, gone once its particles have lived
// out on game time; without a template, the error on each press and nothing made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TemplateBuilder.h"
#include "engine/fx/UiParticleEmitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/ClickParticleSpawner.h"
#include "tests/engine/audio/LogCapture.h"
#include "tests/support/GameFixture.h"

namespace game {
namespace {

// Anchors from 0 to 1 with no size difference stretch the canvas over its whole parent. The sort
// order of 50 puts it above the button's canvas, which sets none.
constexpr const char* kEffects = R"({"name": "Effects", "components": [
    {"type": "Canvas", "sortOrder": 50},
    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
    {"type": "ClickParticleSpawner", "clickParticleTemplate": "Views/ClickParticleEffect"}]})";

// The spawner is left without its template name, which is the case where it can make nothing and
// has to report an error.
constexpr const char* kNoTemplate = R"({"name": "Effects", "components": [
    {"type": "Canvas"}, {"type": "ClickParticleSpawner"}]})";

// A button on a canvas of its own, below the effects.
constexpr const char* kButton = R"({"name": "Screen", "components": [{"type": "Canvas"}],
    "children": [{"name": "Play", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
         "anchoredPosition": [100, 100], "sizeDelta": [200, 100]},
        {"type": "Image"}, {"type": "Button"}]}]})";

class ClickParticles : public GameFixture {
protected:
    engine::SceneObject& Build(const char* json) {
        engine::TemplateBuilder builder(runtime.GetScene(), runtime.Components());
        std::string error;
        // The object is built under the UI root, and the builder's own error text becomes the
        // failure message when it returns null.
        engine::SceneObject* object =
            builder.Build(engine::Json::parse(json), &uiRoot, "Widget", &error);
        EXPECT_NE(object, nullptr) << error;
        return *object;
    }
    // A press and release at `point` (canvas pixels), then one frame.
    void Press(engine::Vec2 point) {
        runtime.Pointer({engine::PointerEvent::Kind::Down, point});
        runtime.Pointer({engine::PointerEvent::Kind::Up, point});
        runtime.Step();
    }
    // Effects are looked for among the direct children of the canvas. One that is marked destroyed
    // may still be in the list, so it is skipped and counts as gone.
    static std::vector<engine::UiParticleEmitter*> Effects(const engine::SceneObject& canvas) {
        std::vector<engine::UiParticleEmitter*> found;
        for (engine::SceneObject* child : canvas.Children()) {
            if (auto* emitter = child->GetComponent<engine::UiParticleEmitter>();
                emitter && !child->IsDestroyed()) {
                found.push_back(emitter);
            }
        }
        return found;
    }
    // The centre comes from the laid-out rectangle, so a layout pass must have run since the
    // effect was made.
    static engine::Vec2 Centre(const engine::UiParticleEmitter& effect) {
        const engine::RectF rect = effect.Object().GetComponent<engine::RectTransform>()->Rect();
        return {rect.x + rect.w / 2, rect.y + rect.h / 2};
    }
    // The lifetime is read from the effect itself, so the timing tests keep working when the
    // template is retuned.
    static float Lifetime(const engine::UiParticleEmitter& effect) {
        return effect.Simulation().GetSettings().lifetime;
    }
};

TEST_F(ClickParticles, EachPressMakesOnePlayingEffectAtThePointer) {
    engine::SceneObject& canvas = Build(kEffects);
    runtime.Step();
    const engine::Vec2 points[] = {{300, 900}, {1000, 120}};
    for (const engine::Vec2 point : points) {
        Press(point);
    }
    // These frames pass without a press, so a spawner that repeated itself while idle would push
    // the count above two.
    Run(0.1f);
    // Laying out by hand brings the rectangles up to date before their centres are compared with
    // the pointer.
    runtime.Ui().Layout(runtime.Ui().Viewport());
    const std::vector<engine::UiParticleEmitter*> effects = Effects(canvas);
    ASSERT_EQ(effects.size(), 2u) << "one per press, none for the frames after it";
    for (std::size_t i = 0; i < effects.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(effects[i]->IsPlaying());
        // Children are in the order they were made, so effect i belongs to press i.
        EXPECT_FLOAT_EQ(Centre(*effects[i]).x, points[i].x);
        EXPECT_FLOAT_EQ(Centre(*effects[i]).y, points[i].y);
    }
}

TEST_F(ClickParticles, APressOnAnotherCanvasButtonClicksItAndMakesAnEffectToo) {
    engine::SceneObject& screen = Build(kButton);
    engine::SceneObject& canvas = Build(kEffects);
    int clicks = 0;
    screen.Find("Play")->GetComponent<engine::Button>()->OnClick.Subscribe([&] { ++clicks; });
    runtime.Step();
    // The button covers 100 to 300 across and 100 to 200 up from its anchor, so this point lies
    // inside it, under the effects canvas as well.
    Press({150, 150});
    EXPECT_EQ(clicks, 1) << "the effects take no press away";
    EXPECT_EQ(Effects(canvas).size(), 1u);
}

// Game time: at half speed an effect lasts twice its lifetime of real time, and a paused game
// keeps it.
TEST_F(ClickParticles, AnEffectGoesOnceItsParticlesHaveLivedOutOnGameTime) {
    engine::SceneObject& canvas = Build(kEffects);
    runtime.Step();
    runtime.SetTimeScale(0.5f);
    Press({500, 500});
    ASSERT_EQ(Effects(canvas).size(), 1u);
    // The value is kept now because the effect it comes from will be gone by the end of the first
    // half.
    const float lifetime = Lifetime(*Effects(canvas).front());
    ASSERT_GT(lifetime, 0);
    // At half speed, 1.5 lifetimes of real time are 0.75 of game time, so the effect must still be
    // there. The next run brings the total to 2 lifetimes and 0.05 s; with a lifetime of 1 s that
    // is 2.05 s real and 1.025 s of game time, just past the end.
    Run(lifetime * 1.5f);
    EXPECT_EQ(Effects(canvas).size(), 1u) << "still within its lifetime of game time";
    Run(lifetime * 0.5f + 0.05f);
    EXPECT_TRUE(Effects(canvas).empty());

    // A paused game still makes the effect on a press, but its game time stands still, so four
    // lifetimes of real time do not remove it.
    runtime.SetTimeScale(0);
    Press({500, 500});
    Run(lifetime * 4);
    EXPECT_EQ(Effects(canvas).size(), 1u) << "paused";
}

TEST_F(ClickParticles, WithoutATemplateEachPressLogsTheErrorAndMakesNothing) {
    engine::SceneObject& canvas = Build(kNoTemplate);
    runtime.Step();
    // Capturing begins after the build and the first frame, so the list holds what the presses and
    // the frames after them log.
    engine::LogCapture log;
    Press({100, 100});
    Run(0.2f);
    Press({200, 200});
    std::vector<std::string> errors;
    for (const engine::LogCapture::Line& line : log.Lines()) {
        if (line.level == engine::LogLevel::Error) {
            errors.push_back(line.text);
        }
    }
    // Two presses must give exactly two errors. The frames run between them would add more if the
    // error came on each frame instead of on each press.
    EXPECT_EQ(errors, std::vector<std::string>(2, ClickParticleSpawner::kNoTemplateError));
    EXPECT_TRUE(canvas.Children().empty());
}

}  // namespace
}  // namespace game
