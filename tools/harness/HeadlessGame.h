// HeadlessGame: the whole game started from its first scene, headless on the virtual clock, over
// memory preferences and a basic device, in fresh registries; the state machine is the one the
// bootstrapper builds. Tests, fuzz targets and tools boot the game through it, on the shipped
// assets or a prepared folder, over what the caller stored before the boot.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/BasicDevice.h"
#include "engine/core/ResourceStore.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/runtime/Runtime.h"
#include "game/core/FreshRegistries.h"
#include "game/core/ServiceContainer.h"
#include "game/flow/StateMachine.h"
#include "game/ui/IViewContainer.h"

namespace game {

class HeadlessGame {
public:
    static constexpr const char* kFirstScene = "Bootstrap";

    using Stored = std::function<void(engine::PreferenceStore&)>;

    // The game's components registered and `stored` written to the preferences; nothing loaded.
    explicit HeadlessGame(std::filesystem::path assets, const Stored& stored = {},
                          std::string deviceVersion = "test");
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // Loads the first scene, which boots the game; false with the loader's message.
    bool Boot(std::string* error);

    // The bootstrapper's state machine; only after a boot.
    StateMachine& Machine() const;
    template <class TState>
    bool InState() const;
    template <class TView>
    TView& View() const {
        return ServiceContainer::Container().Get<IViewContainer>()->GetView<TView>(true);
    }
    // Whole frames of the fixed step for `seconds` of virtual time.
    void Run(float seconds);

    engine::Runtime& Runtime() { return runtime_; }
    engine::ResourceStore& Resources() { return resources_; }
    engine::MemoryPreferenceStore& Preferences() { return preferences_; }
    engine::BasicDevice& Device() { return device_; }

private:
    FreshRegistries registries_;
    engine::ResourceStore resources_;
    engine::MemoryPreferenceStore preferences_;
    engine::BasicDevice device_;
    engine::Runtime runtime_;
};

template <class TState>
bool HeadlessGame::InState() const {
    return Machine().ActiveState() == &Machine().GetState<TState>();
}

}  // namespace game
