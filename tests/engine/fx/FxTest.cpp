// Tests of the effect components: particle emission and playback, animator parameters and
// their template fields.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/TemplateBuilder.h"
#include "engine/fx/Animator.h"
#include "engine/fx/ParticleSimulation.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/RegisterFxComponents.h"
#include "engine/fx/ShapeRenderer.h"
#include "engine/fx/UiParticleEmitter.h"
#include "engine/fx/WorldCamera.h"

namespace engine {
namespace {

// Checks the effect components at two levels: a ParticleSimulation stepped by hand, and components
// on scene objects, run by the scene's clock or built from JSON templates. ParticleSystemTest
// holds a parent and a nested system and advances time before each update. FxTemplateTest
// registers the effect components for each test, and its Build returns the root, or null with an
// error text that the bad-field tests compare word for word.
TEST(ParticleSimulation, EmitsAtItsRateAndExpiresAfterItsLifetime) {
    ParticleSimulation sim({.rate = 10, .lifetime = 0.5f, .speed = 2, .maxParticles = 100});
    for (int i = 0; i < 30; ++i) {
        // At 10 particles a second each step of 0.01 s owes a tenth of a particle, so the fraction
        // has to carry over between steps; dropping it each time would emit nothing. The 0.3 s in
        // all owe 3 particles, and none has reached its 0.5 s lifetime when they are counted.
        sim.Step(0.01f, true);  // 0.3 s
    }
    EXPECT_EQ(sim.Particles().size(), 3u);
    for (const auto& p : sim.Particles()) {
        EXPECT_NEAR(p.velocity.Length(), 2, 1e-4);
    }
    // Emission is off, but particles still age. The step is as long as the whole lifetime, so even
    // the youngest particle expires in it.
    sim.Step(0.5f, false);
    EXPECT_TRUE(sim.Particles().empty());
}

TEST(ParticleSimulation, NeverHoldsMoreThanItsLimit) {
    ParticleSimulation sim({.rate = 1000, .lifetime = 10, .speed = 1, .maxParticles = 5});
    // One second at this rate owes 1000 particles, and a lifetime of 10 s lets none expire, so
    // only the limit brings the count down to 5.
    sim.Step(1, true);
    EXPECT_EQ(sim.Particles().size(), 5u);
}

// Members are initialised in the order they are declared: the scene, then the objects made in it,
// then the components on those objects. Each initialiser uses an earlier member, so the order must
// stay. The references point to things the scene holds.
class ParticleSystemTest : public ::testing::Test {
protected:
    Scene scene;
    SceneObject& root = scene.CreateObject("Root");
    SceneObject& child = scene.CreateObject("Child", &root);
    ParticleSystem& parent = root.AddComponent<ParticleSystem>();
    ParticleSystem& nested = child.AddComponent<ParticleSystem>();

    // Turns seconds into whole frames of 1/60 s. Adding 0.5 before the cast rounds to the nearest
    // frame, so 0.5 s gives 30 frames and 1.1 s gives 66 even if the float product falls just
    // short. Time advances before the update, so behaviours see the step of their own frame.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) {
            scene.Time().Advance(1.0f / 60);
            scene.UpdateBehaviours();
        }
    }
};

TEST_F(ParticleSystemTest, PlayAndStopReachChildrenOnlyWhenAsked) {
    parent.Play(false);
    EXPECT_TRUE(parent.IsPlaying());
    EXPECT_FALSE(nested.IsPlaying());
    // The parent is already playing here, so this call also shows that a repeated Play still
    // reaches the nested system.
    parent.Play(true);
    EXPECT_TRUE(nested.IsPlaying());
    parent.Stop(false);
    EXPECT_FALSE(parent.IsPlaying());
    EXPECT_TRUE(nested.IsPlaying());
}

TEST_F(ParticleSystemTest, StoppedSystemStaysAliveUntilItsParticlesRunOut) {
    parent.Play(false);
    Run(0.5f);
    EXPECT_FALSE(parent.Simulation().Particles().empty());
    parent.Stop(false);
    // Stop ends emission only: a stopped system counts as alive while it still holds particles.
    EXPECT_TRUE(parent.IsAlive());
    // The fixture leaves the settings at their defaults, so these 1.1 s have to outlast the
    // default lifetime. A longer default needs a longer run here.
    Run(1.1f);
    EXPECT_FALSE(parent.IsAlive());
}

TEST_F(ParticleSystemTest, ClearRemovesLiveParticles) {
    parent.Play();
    Run(0.5f);
    parent.Clear();
    EXPECT_TRUE(parent.Simulation().Particles().empty());
    EXPECT_TRUE(nested.Simulation().Particles().empty());
    // Clear drops the particles without stopping the system, so emission can go on from empty.
    EXPECT_TRUE(parent.IsPlaying());
}

TEST(UiParticleEmitter, PlayOnAwakeStartsOnActivation) {
    Scene scene;
    SceneObject& object = scene.CreateObject("Emitter");
    // The object is switched off before the component is added, so the flag can be set while
    // nothing has started. Switching it on again is then the activation that starts the emitter.
    object.SetActive(false);
    UiParticleEmitter& emitter = object.AddComponent<UiParticleEmitter>();
    emitter.SetPlayOnAwake(true);
    EXPECT_FALSE(emitter.IsPlaying());
    object.SetActive(true);
    EXPECT_TRUE(emitter.IsPlaying());
}

TEST(Animator, UndeclaredParameterReadsFalseAndIgnoresWrites) {
    Scene scene;
    Animator& animator = scene.CreateObject("A").AddComponent<Animator>();
    animator.AddBool("Open", false);
    animator.SetBool("Open", true);
    // Closed was never declared with AddBool, so the write is dropped and does not create it.
    // GetBool alone cannot tell an undeclared parameter from one that is false; HasBool can.
    animator.SetBool("Closed", true);
    EXPECT_TRUE(animator.GetBool("Open"));
    EXPECT_FALSE(animator.GetBool("Closed"));
    EXPECT_FALSE(animator.HasBool("Closed"));
}

class FxTemplateTest : public ::testing::Test {
protected:
    Scene scene;
    ComponentRegistry registry;
    FxTemplateTest() { RegisterFxComponents(registry); }

    // The builder lasts for one call, while the scene and the registry belong to the fixture, so
    // the returned root can still be used after the builder is gone.
    SceneObject* Build(const char* text, std::string* error) {
        TemplateBuilder builder(scene, registry);
        return builder.Build(Json::parse(text), nullptr, "Prefabs/Fx", error);
    }
};

TEST_F(FxTemplateTest, ReadsEmitterSettingsAndAnimatorBools) {
    std::string error;
    SceneObject* root = Build(R"({"name": "Fx", "components": [
        {"type": "ParticleSystem", "rate": 5, "lifetime": 2, "maxParticles": 7, "playOnAwake": true},
        {"type": "Animator", "bools": {"Open": true}}]})",
                              &error);
    ASSERT_NE(root, nullptr) << error;
    const auto& system = *root->GetComponent<ParticleSystem>();
    EXPECT_EQ(system.Simulation().GetSettings().maxParticles, 7);
    EXPECT_EQ(system.Simulation().GetSettings().rate, 5);
    // No frame has run since the build, so playOnAwake has to take effect while the template is
    // built.
    EXPECT_TRUE(system.IsPlaying());
    EXPECT_TRUE(root->GetComponent<Animator>()->GetBool("Open"));
}

TEST_F(FxTemplateTest, BadFieldsNameTheTemplateObjectAndField) {
    struct Case {
        const char* json;
        const char* message;
    };
    // A key inside a nested object is named with a dot, as in bools.Open. Values are not converted
    // to fit: 1 does not pass for true, and 2.5 is not rounded to a particle count. A key the
    // component does not know is an error, so a misspelt setting cannot be passed over in silence.
    const Case cases[] = {
        {R"({"name": "Fx", "components": [{"type": "ParticleSystem", "rate": -1}]})",
         "Prefabs/Fx: object \"Fx\": field \"rate\" needs a number from 0 up, found number -1"},
        {R"({"name": "Fx", "components": [{"type": "UiParticleEmitter", "maxParticles": 2.5}]})",
         "Prefabs/Fx: object \"Fx\": field \"maxParticles\" needs a whole number from 0 up, found "
         "number 2.5"},
        {R"({"name": "Fx", "components": [{"type": "Animator", "bools": {"Open": 1}}]})",
         "Prefabs/Fx: object \"Fx\": field \"bools.Open\" needs true or false, found number 1"},
        {R"({"name": "Fx", "components": [{"type": "Animator", "speed": 1}]})",
         "Prefabs/Fx: object \"Fx\": unknown field \"speed\""},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(Build(c.json, &error), nullptr);
        EXPECT_EQ(error, c.message);
    }
}

TEST_F(FxTemplateTest, ReadsWhatTheWorldRendererDraws) {
    std::string error;
    SceneObject* root = Build(R"({"name": "Wagon", "components": [
        {"type": "ShapeRenderer", "shape": "engine", "size": [0.9, 1.5], "layer": "load",
         "materialSlot": 1, "color": "#102030", "offset": [0.7, -0.1]},
        {"type": "WorldCamera", "topBar": 220, "bottomBar": 120, "margin": 1.5,
         "targetSize": 9, "heightLift": 0.5, "ground": "#405060"}],
        "children": [{"name": "Item", "components": [
            {"type": "ShapeRenderer", "shape": "circle", "size": [0.3, 0.3]}]}]})",
                              &error);
    ASSERT_NE(root, nullptr) << error;
    const auto& shape = *root->GetComponent<ShapeRenderer>();
    EXPECT_EQ(shape.GetShape(), ShapeRenderer::Shape::Engine);
    EXPECT_EQ(shape.Size(), (Vec2{0.9f, 1.5f}));
    // This layer is a name from the renderer's own list, not the whole-number layer that an object
    // has.
    EXPECT_EQ(shape.GetLayer(), ShapeRenderer::Layer::Load);
    EXPECT_EQ(shape.MaterialSlot(), 1u);
    EXPECT_EQ(shape.OwnColor(), Color::Hex(0x102030));
    EXPECT_EQ(shape.Offset(), (Vec2{0.7f, -0.1f}));
    // Left out, a shape is a body coloured by the first material slot.
    ASSERT_EQ(root->Children().size(), 1u);
    const auto& nested = *root->Children()[0]->GetComponent<ShapeRenderer>();
    EXPECT_EQ(nested.GetShape(), ShapeRenderer::Shape::Circle);
    EXPECT_EQ(nested.GetLayer(), ShapeRenderer::Layer::Body);
    EXPECT_EQ(nested.MaterialSlot(), 0u);
    // A colour left out stays empty instead of turning into some default colour, so it can be told
    // apart from one the template set.
    EXPECT_EQ(nested.OwnColor(), std::nullopt);
    EXPECT_EQ(nested.Offset(), (Vec2{0, 0}));
    const WorldCamera::Settings& view = root->GetComponent<WorldCamera>()->GetSettings();
    EXPECT_EQ(view.TopBar, 220);
    EXPECT_EQ(view.BottomBar, 120);
    EXPECT_EQ(view.Margin, 1.5f);
    EXPECT_EQ(view.TargetSize, 9);
    EXPECT_EQ(view.HeightLift, 0.5f);
    EXPECT_EQ(view.Ground, Color::Hex(0x405060));
}

TEST_F(FxTemplateTest, BadRenderFieldsNameTheField) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Names must match in case, so Box is refused, with a hint because it is close to a known
    // name; hexagon gets no hint. A shape has to give shape and size, while layer and offset may
    // be left out. Size must be above 0 on both axes, so [1, 0] fails, whereas topBar and
    // targetSize refuse only numbers below 0.
    const Case cases[] = {
        {R"({"name": "Fx", "components": [{"type": "ShapeRenderer", "shape": "hexagon",
             "size": [1, 1]}]})",
         "Prefabs/Fx: object \"Fx\": field \"shape\" needs one of \"box\", \"circle\", "
         "\"engine\", \"video\", found string \"hexagon\""},
        {R"({"name": "Fx", "components": [{"type": "ShapeRenderer", "shape": "Box",
             "size": [1, 1]}]})",
         "Prefabs/Fx: object \"Fx\": field \"shape\" needs one of \"box\", \"circle\", "
         "\"engine\", \"video\", found string \"Box\" (did you mean \"box\"?)"},
        {R"({"name": "Fx", "components": [{"type": "ShapeRenderer", "size": [1, 1]}]})",
         "Prefabs/Fx: object \"Fx\": field \"shape\" is missing"},
        {R"({"name": "Fx", "components": [{"type": "ShapeRenderer", "shape": "box"}]})",
         "Prefabs/Fx: object \"Fx\": field \"size\" is missing"},
        {R"({"name": "Fx", "components": [{"type": "ShapeRenderer", "shape": "box",
             "size": [1, 0]}]})",
         "Prefabs/Fx: object \"Fx\": field \"size\" needs a list of 2 numbers above 0, found array "
         "[1,0]"},
        {R"({"name": "Fx", "components": [{"type": "ShapeRenderer", "shape": "box",
             "size": [1, 1], "layer": "sky"}]})",
         "Prefabs/Fx: object \"Fx\": field \"layer\" needs one of \"ground\", \"body\", "
         "\"load\", \"overlay\", found string \"sky\""},
        {R"({"name": "Fx", "components": [{"type": "ShapeRenderer", "shape": "box",
             "size": [1, 1], "offset": 2}]})",
         "Prefabs/Fx: object \"Fx\": field \"offset\" needs a list of 2 numbers, found number 2"},
        {R"({"name": "Fx", "components": [{"type": "WorldCamera", "topBar": -5}]})",
         "Prefabs/Fx: object \"Fx\": field \"topBar\" needs a number from 0 up, found number "
         "-5"},
        {R"({"name": "Fx", "components": [{"type": "WorldCamera", "targetSize": -1}]})",
         "Prefabs/Fx: object \"Fx\": field \"targetSize\" needs a number from 0 up, found "
         "number -1"},
        {R"({"name": "Fx", "components": [{"type": "WorldCamera", "zoom": 2}]})",
         "Prefabs/Fx: object \"Fx\": unknown field \"zoom\""},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(Build(c.json, &error), nullptr);
        EXPECT_EQ(error, c.message);
    }
}

}  // namespace
}  // namespace engine
