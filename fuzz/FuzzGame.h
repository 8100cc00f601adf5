// FuzzGame: the game's runtime for one fuzz input: the shipped assets, memory preferences, a test
// device, the game's components and empty registries. A target makes one per input, so nothing
// an input did reaches the next and a crash replays from its input alone.
#pragma once

#include <string_view>

#include "engine/core/BasicDevice.h"
#include "engine/core/ResourceStore.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/runtime/Runtime.h"

namespace fuzz {

class FuzzGame {
public:
    // The file name a fuzzed text is read as, so messages name it as they would a file's.
    static constexpr std::string_view kInputFile = "fuzz-input.json";

    FuzzGame();
    FuzzGame(const FuzzGame&) = delete;
    FuzzGame& operator=(const FuzzGame&) = delete;
    ~FuzzGame();

    engine::Runtime& GetRuntime() { return runtime_; }
    engine::Scene& GetScene() { return runtime_.GetScene(); }

    // The game as the first scene boots it; the UI root its views are made under, or nullptr
    // when the boot failed.
    engine::SceneObject* Boot();
    // Whole frames of the fixed step on the virtual clock.
    void Run(int frames);

private:
    // Empty registries before the run and again once its services are gone.
    class FreshRegistries {
    public:
        FreshRegistries() { Reset(); }
        FreshRegistries(const FreshRegistries&) = delete;
        FreshRegistries& operator=(const FreshRegistries&) = delete;
        ~FreshRegistries() { Reset(); }

    private:
        static void Reset();
    };

    FreshRegistries registries_;
    engine::ResourceStore resources_;
    engine::MemoryPreferenceStore preferences_;
    engine::BasicDevice device_{"fuzz"};
    engine::Runtime runtime_{resources_, preferences_, device_};
};

}  // namespace fuzz
