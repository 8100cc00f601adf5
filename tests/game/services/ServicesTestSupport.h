// ServicesTestSupport: a scene on the virtual clock with a routine runner on one of its objects,
// an in-memory preference store, a sound setting and empty registries, for the sound and
// setting tests.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/FrameTime.h"
#include "engine/core/Platform.h"
#include "engine/core/Scene.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "game/core/FreshRegistries.h"
#include "game/core/HandlerContainer.h"
#include "game/core/IRoutineRunner.h"
#include "game/core/ServiceContainer.h"
#include "game/services/SoundHandler.h"

namespace game {

class SceneRoutineRunner final : public IRoutineRunner {
public:
    explicit SceneRoutineRunner(engine::SceneObject& host) : host_(host) {}
    engine::RoutineHandle StartRoutine(engine::Routine routine) override {
        return host_.GetScene().Routines().Start(host_, std::move(routine));
    }
    void StopRoutine(engine::RoutineHandle handle) override {
        host_.GetScene().Routines().Stop(handle);
    }

private:
    engine::SceneObject& host_;
};

class ServicesTest : public ::testing::Test {
protected:
    ServicesTest() { engine::Platform::InstallPreferences(&prefs); }
    ~ServicesTest() override { engine::Platform::InstallPreferences(nullptr); }

    // One frame of `seconds` of real time: the clocks move on, then routines resume.
    void Step(float seconds = engine::FrameTime::kFixedStep) {
        scene.Time().Advance(seconds);
        scene.Routines().Tick();
    }

    FreshRegistries registries;
    engine::MemoryPreferenceStore prefs;
    // Made before the scene, so the sound sources of the scene go before it.
    SoundHandler soundHandler;
    engine::Scene scene;
    SceneRoutineRunner runner{scene.CreateObject("Bootstrapper")};
};

}  // namespace game
