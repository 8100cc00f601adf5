// Track and physics costs: 100 followers advancing one frame on 200-point paths with nodes, and
// one physics step of 300 moving colliders among 30 triggers; each with its allocations.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tracks/PathFollower.h"
#include "engine/tracks/SplinePath.h"
#include "engine/tracks/TrackNode.h"

namespace {

void ReportAllocations(benchmark::State& state, std::uint64_t before) {
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(bench::AllocationCount() - before) /
                           static_cast<double>(state.iterations()));
}

// Ten closed wavy loops of 200 points, a node every 20 points, ten followers on each, spread
// round the loop and running at train speeds, so every frame some of them pass a node.
void FollowersAdvanceOneFrame(benchmark::State& state) {
    constexpr int kPaths = 10;
    constexpr int kPoints = 200;
    constexpr int kFollowersPerPath = 10;
    engine::Scene scene;
    int nodesPassed = 0;
    for (int p = 0; p < kPaths; ++p) {
        std::vector<engine::Vec3> points;
        for (int i = 0; i < kPoints; ++i) {
            const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kPoints;
            const float r = 20 + 2 * std::sin(7 * a);
            points.push_back({r * std::cos(a) + 50.0f * p, r * std::sin(a), 0});
        }
        auto& path = scene.CreateObject("Path").AddComponent<engine::SplinePath>();
        path.SetPoints(points, true);
        for (int i = 0; i < kPoints; i += 20) {
            scene.CreateObject("Node").AddComponent<engine::TrackNode>().AddConnection(path, i);
        }
        for (int f = 0; f < kFollowersPerPath; ++f) {
            auto& follower = scene.CreateObject("Train").AddComponent<engine::PathFollower>();
            follower.SetPath(&path);
            follower.SetLoop(true);
            follower.SetPercent(static_cast<double>(f) / kFollowersPerPath);
            follower.SetSpeed(4.0f + static_cast<float>(f) * 0.5f);
            follower.SetFollow(true);
            follower.OnNodePassed.Subscribe(
                [&nodesPassed](std::span<const engine::PassedNode> passed) {
                    nodesPassed += static_cast<int>(passed.size());
                });
        }
    }
    // The first frames start the components and size the tracers' node lists.
    for (int i = 0; i < 120; ++i) {
        scene.Time().Advance(engine::FrameTime::kFixedStep);
        scene.UpdateBehaviours();
    }
    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        scene.Time().Advance(engine::FrameTime::kFixedStep);
        scene.UpdateBehaviours();
    }
    ReportAllocations(state, before);
    benchmark::DoNotOptimize(nodesPassed);
}
BENCHMARK(FollowersAdvanceOneFrame)->Unit(benchmark::kMicrosecond);

// 300 solid circles and boxes in a field, each swaying on its own phase, over 30 trigger boxes
// laid along lines as feeders and gates lie over the track, so pairs enter, stay and exit.
void PhysicsStepWithTriggers(benchmark::State& state) {
    constexpr int kColliders = 300;
    constexpr int kTriggers = 30;
    engine::Scene scene;
    engine::PhysicsWorld world;
    for (int t = 0; t < kTriggers; ++t) {
        engine::SceneObject& object = scene.CreateObject("Trigger");
        object.GetTransform().SetPosition(
            {static_cast<float>(t % 6) * 10 + 5, static_cast<float>(t / 6) * 10 + 5, 0});
        auto& trigger = object.AddComponent<engine::Collider>(world);
        trigger.SetBox({4, 2});
        trigger.SetTrigger(true);
    }
    std::vector<engine::Transform*> movers;
    std::vector<engine::Vec3> homes;
    for (int c = 0; c < kColliders; ++c) {
        engine::SceneObject& object = scene.CreateObject("Body");
        const engine::Vec3 home{static_cast<float>(c % 20) * 3, static_cast<float>(c / 20) * 3.3f,
                                0};
        object.GetTransform().SetPosition(home);
        auto& collider = object.AddComponent<engine::Collider>(world);
        if (c % 2 == 0) {
            collider.SetCircle(0.4f);
        } else {
            collider.SetBox({0.8f, 1.6f});
        }
        movers.push_back(&object.GetTransform());
        homes.push_back(home);
    }
    int frame = 0;
    const auto moveAndStep = [&] {
        const float t = static_cast<float>(frame++) * engine::FrameTime::kFixedStep;
        for (std::size_t i = 0; i < movers.size(); ++i) {
            const float phase = static_cast<float>(i) * 0.7f;
            movers[i]->SetPosition(homes[i] + engine::Vec3{2 * std::sin(t + phase), 0, 0});
        }
        world.Step();
    };
    // A few seconds first, so every pair the field makes has been seen once.
    for (int i = 0; i < 600; ++i) {
        moveAndStep();
    }
    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        moveAndStep();
    }
    ReportAllocations(state, before);
    state.counters["contacts"] = static_cast<double>(world.ContactCount());
}
BENCHMARK(PhysicsStepWithTriggers)->Unit(benchmark::kMicrosecond);

}  // namespace
