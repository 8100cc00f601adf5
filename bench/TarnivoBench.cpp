// Tarnivo costs: a player of ten steps built from its template and advanced one frame, and a
// playing player's steady frame with its allocations.
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "engine/core/BasicDevice.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/ResourceStore.h"
#include "engine/core/TemplateBuilder.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/runtime/Runtime.h"
#include "tarnivo/RegisterTarnivoComponents.h"
#include "tarnivo/TweenPlayer.h"

namespace {

// Ten steps on two objects: moves, scales and a pause, the kinds a wagon's animations use.
engine::Json TenStepPlayer() {
    // The remainder of i by 3 picks the kind: 0, 3, 6 and 9 move, 1, 4 and 7 scale, 2, 5 and 8
    // pause. The durations add up to 7 * 0.1 + 3 * 0.05 = 0.85 s. Both tweens name "Body" as their
    // target, so the child of that name below must stay in the template.
    engine::Json steps = engine::Json::array();
    for (int i = 0; i < 10; ++i) {
        if (i % 3 == 2) {
            steps.push_back({{"kind", "DelayTime"}, {"duration", 0.05}});
        } else if (i % 3 == 1) {
            steps.push_back({{"kind", "TweenTransformScale"}, {"target", "Body"},
                             {"duration", 0.1}, {"easeType", 27}});
        } else {
            steps.push_back({{"kind", "TweenTransformPosition"}, {"target", "Body"},
                             {"duration", 0.1}, {"easeType", 4}});
        }
    }
    return {{"name", "Wagon"},
            {"components",
             {{{"type", "TweenPlayer"}, {"autoplayMode", 2}, {"animationSteps", steps}}}},
            {"children", {{{"name", "Body"}}}}};
}

struct World {
    // The runtime is handed the three members above it, so they are declared first: they are built
    // before it and destroyed after it.
    engine::ResourceStore resources{RAILBOX_ASSETS_DIR};
    engine::MemoryPreferenceStore preferences;
    engine::BasicDevice device{"bench"};
    engine::Runtime runtime{resources, preferences, device};
    tarnivo::TweenPlayer* player = nullptr;

    World() {
        // The template names its component by the type "TweenPlayer", so the types are registered
        // before the builder reads it.
        tarnivo::RegisterTarnivoComponents(runtime.Components());
        engine::TemplateBuilder builder(runtime.GetScene(), runtime.Components());
        std::string error;
        engine::SceneObject* root = builder.Build(TenStepPlayer(), nullptr, "bench", &error);
        if (!root) {
            std::fprintf(stderr, "bench: %s\n", error.c_str());
            std::exit(1);
        }
        player = root->GetComponent<tarnivo::TweenPlayer>();
        // One frame runs here, so no benchmark counts the scene's first step.
        runtime.Step();
    }
};

// The world is built once, outside the loop: an iteration restarts the same player and steps one
// frame. The count is taken after the build, which keeps the build's allocations out of the
// figure.
void TarnivoPlayerBuiltAndAdvancedOneFrame(benchmark::State& state) {
    World world;
    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        world.player->Play();
        world.runtime.Step();
    }
    state.counters["allocs_per_play"] = benchmark::Counter(
        static_cast<double>(bench::AllocationCount() - before) /
        static_cast<double>(state.iterations()));
}
BENCHMARK(TarnivoPlayerBuiltAndAdvancedOneFrame)->Unit(benchmark::kMicrosecond);

// The first play and its first frame run before the loop, so the figures begin with a player
// already under way.
void TarnivoPlayerSteadyFrame(benchmark::State& state) {
    World world;
    world.player->Play();
    world.runtime.Step();
    std::uint64_t stepAllocations = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        // Counting round the step alone, not round the whole loop, leaves out what the restart
        // below allocates.
        const std::uint64_t before = bench::AllocationCount();
        world.runtime.Step();
        stepAllocations += bench::AllocationCount() - before;
        // Keep it playing: a new play before the sequence ends, left out of the figures.
        if (++frames % 40 == 0) {
            // Runs on frames 40, 80 and so on. The pause hides only the call to Play; the step
            // that follows it is measured like the others.
            state.PauseTiming();
            world.player->Play();
            state.ResumeTiming();
        }
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(stepAllocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(TarnivoPlayerSteadyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
