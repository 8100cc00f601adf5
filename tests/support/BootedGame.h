// BootedGame: a test of the whole game booted headless (HeadlessGame): from its first scene on
// the virtual clock, on the shipped assets or a folder of assets the test has prepared, over what
// the test has stored before the boot.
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
#include "tools/harness/HeadlessGame.h"
#include "tools/harness/VirtualClock.h"

namespace game {

class BootedGame : public ::testing::Test {
protected:
    using Stored = HeadlessGame::Stored;

    explicit BootedGame(std::filesystem::path assets = RAILBOX_ASSETS_DIR,
                        const Stored& stored = {})
        : game_(std::move(assets), stored) {
        std::string error;
        EXPECT_TRUE(game_.Boot(&error)) << error;
    }

    StateMachine& Machine() { return game_.Machine(); }
    template <class TState>
    bool InState() {
        return game_.InState<TState>();
    }
    template <class TView>
    TView& View() {
        return game_.View<TView>();
    }
    void Run(float seconds) { game_.Run(seconds); }

private:
    HeadlessGame game_;

protected:
    // The booted game's parts, as the tests reach them.
    engine::ResourceStore& resources = game_.Resources();
    engine::MemoryPreferenceStore& preferences = game_.Preferences();
    engine::BasicDevice& device = game_.Device();
    engine::Runtime& runtime = game_.Runtime();
};

}  // namespace game
