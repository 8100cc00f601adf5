// BootedGame: the game started from its first scene on the virtual clock, with memory
// preferences and no window; the state machine is the one the bootstrapper builds. It boots on
// the shipped assets, or on a folder of assets a test has prepared, and over what a test has
// stored before it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include "engine/core/BasicDevice.h"
#include "engine/core/ResourceStore.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/runtime/Runtime.h"
#include "game/core/HandlerContainer.h"
#include "game/core/ServiceContainer.h"
#include "game/flow/Game.h"
#include "game/flow/GameBootstrapper.h"
#include "game/flow/GameComponents.h"
#include "game/flow/StateMachine.h"
#include "game/ui/IViewContainer.h"
#include "tools/harness/VirtualClock.h"

namespace game {

class BootedGame : public ::testing::Test {
private:
    // Empty registries for the run, and again once the run's services are gone.
    class FreshRegistries {
    public:
        FreshRegistries() { Reset(); }
        FreshRegistries(const FreshRegistries&) = delete;
        FreshRegistries& operator=(const FreshRegistries&) = delete;
        ~FreshRegistries() { Reset(); }

    private:
        static void Reset() {
            ServiceContainer::Container().Reset();
            HandlerContainer::Container().Reset();
        }
    };

protected:
    static constexpr const char* kFirstScene = "Bootstrap";

    using Stored = std::function<void(engine::PreferenceStore&)>;

    explicit BootedGame(std::filesystem::path assets = RAILBOX_ASSETS_DIR,
                        const Stored& stored = {})
        : resources(std::move(assets)) {
        if (stored) {
            stored(preferences);
        }
        RegisterGameComponents(runtime.Components(), runtime.Physics());
        std::string error;
        EXPECT_TRUE(runtime.Scenes().LoadSceneNow(kFirstScene, &error)) << error;
    }

    StateMachine& Machine() { return GameBootstrapper::Instance()->GetGame().GetStateMachine(); }
    template <class TState>
    bool InState() {
        return Machine().ActiveState() == &Machine().GetState<TState>();
    }
    template <class TView>
    TView& View() {
        return ServiceContainer::Container().Get<IViewContainer>()->GetView<TView>(true);
    }
    void Run(float seconds) {
        VirtualClock::Run([this] { runtime.Step(); }, seconds);
    }

    FreshRegistries registries;
    engine::ResourceStore resources;
    engine::MemoryPreferenceStore preferences;
    engine::BasicDevice device{"test"};
    engine::Runtime runtime{resources, preferences, device};
};

}  // namespace game
