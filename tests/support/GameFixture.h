// GameFixture: a runtime over the real assets with the game's components, a UI root and a
// view container, stepped on the virtual clock.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/BasicDevice.h"
#include "engine/core/ResourceStore.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/runtime/Runtime.h"
#include "game/flow/GameComponents.h"
#include "game/ui/ViewContainer.h"
#include "tools/harness/VirtualClock.h"

namespace game {

class GameFixture : public ::testing::Test {
protected:
    engine::ResourceStore resources{RAILBOX_ASSETS_DIR};
    engine::MemoryPreferenceStore preferences;
    engine::BasicDevice device{"test"};
    engine::Runtime runtime{resources, preferences, device};
    engine::SceneObject& uiRoot = runtime.GetScene().CreateObject("UIRoot");
    ViewContainer views{UIInitialData{&uiRoot}};

    GameFixture() { RegisterGameComponents(runtime.Components(), runtime.Physics()); }

    void Run(float seconds) {
        VirtualClock::Run([this] { runtime.Step(); }, seconds);
    }
};

}  // namespace game
