// TarnivoFixture: a runtime with the UI, effect and tween player components registered, stepped
// on its fixed virtual clock.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/BasicDevice.h"
#include "engine/core/ResourceStore.h"
#include "engine/core/TemplateBuilder.h"
#include "engine/fx/RegisterFxComponents.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/RegisterUiComponents.h"
#include "tarnivo/AuthoredOperations.h"
#include "tarnivo/RegisterTarnivoComponents.h"

namespace tarnivo {

// Gives each test its own runtime, with stores, device and operations created fresh, and moves
// time only when a test asks for it. The constructor registers the component types first, since
// Build hands that registry to the template builder. Build then creates objects in the same scene
// that Run steps frame by frame. The runtime is constructed from the stores and the device, so
// those members have to stay declared before it.
class TarnivoFixture : public ::testing::Test {
protected:
    engine::ResourceStore resources{RAILBOX_ASSETS_DIR};
    engine::MemoryPreferenceStore preferences;
    engine::BasicDevice device{"test"};
    AuthoredOperations operations = AuthoredOperations::Builtin();
    engine::Runtime runtime{resources, preferences, device};

    TarnivoFixture() {
        engine::RegisterUiComponents(runtime.Components());
        engine::RegisterFxComponents(runtime.Components());
        // The components receive the fixture's own operations, which a derived test can extend
        // with further entries.
        RegisterTarnivoComponents(runtime.Components(), operations);
    }

    engine::Scene& Scene() { return runtime.GetScene(); }
    double Now() const { return runtime.Time().time; }

    // Whole frames of 1/60 s.
    void Run(float seconds) {
        // Adding one half rounds to the nearest frame, so 0.1 s gives 6 frames even if the
        // division comes out slightly below 6. Less than half a frame runs nothing.
        const int frames = static_cast<int>(seconds / engine::FrameTime::kFixedStep + 0.5f);
        for (int i = 0; i < frames; ++i) {
            runtime.Step();
        }
    }

    // Returns null when the template is refused and puts the message in error. The name is the
    // prefix of that message.
    engine::SceneObject* Build(const std::string& json, std::string* error,
                               const std::string& name = "Prefabs/Wagon") {
        engine::TemplateBuilder builder(Scene(), runtime.Components());
        return builder.Build(engine::Json::parse(json), nullptr, name, error);
    }
};

}  // namespace tarnivo
