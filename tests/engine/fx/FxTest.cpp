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
#include "engine/fx/UiParticleEmitter.h"

namespace engine {
namespace {

TEST(ParticleSimulation, EmitsAtItsRateAndExpiresAfterItsLifetime) {
    ParticleSimulation sim({.rate = 10, .lifetime = 0.5f, .speed = 2, .maxParticles = 100});
    for (int i = 0; i < 30; ++i) {
        sim.Step(0.01f, true);  // 0.3 s
    }
    EXPECT_EQ(sim.Particles().size(), 3u);
    for (const auto& p : sim.Particles()) {
        EXPECT_NEAR(p.velocity.Length(), 2, 1e-4);
    }
    sim.Step(0.5f, false);
    EXPECT_TRUE(sim.Particles().empty());
}

TEST(ParticleSimulation, NeverHoldsMoreThanItsLimit) {
    ParticleSimulation sim({.rate = 1000, .lifetime = 10, .speed = 1, .maxParticles = 5});
    sim.Step(1, true);
    EXPECT_EQ(sim.Particles().size(), 5u);
}

class ParticleSystemTest : public ::testing::Test {
protected:
    Scene scene;
    SceneObject& root = scene.CreateObject("Root");
    SceneObject& child = scene.CreateObject("Child", &root);
    ParticleSystem& parent = root.AddComponent<ParticleSystem>();
    ParticleSystem& nested = child.AddComponent<ParticleSystem>();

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
    EXPECT_TRUE(parent.IsAlive());
    Run(1.1f);
    EXPECT_FALSE(parent.IsAlive());
}

TEST_F(ParticleSystemTest, ClearRemovesLiveParticles) {
    parent.Play();
    Run(0.5f);
    parent.Clear();
    EXPECT_TRUE(parent.Simulation().Particles().empty());
    EXPECT_TRUE(nested.Simulation().Particles().empty());
    EXPECT_TRUE(parent.IsPlaying());
}

TEST(UiParticleEmitter, PlayOnAwakeStartsOnActivation) {
    Scene scene;
    SceneObject& object = scene.CreateObject("Emitter");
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
    EXPECT_TRUE(system.IsPlaying());
    EXPECT_TRUE(root->GetComponent<Animator>()->GetBool("Open"));
}

TEST_F(FxTemplateTest, BadFieldsNameTheTemplateObjectAndField) {
    struct Case {
        const char* json;
        const char* message;
    };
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

}  // namespace
}  // namespace engine
