// TrainWorld: a headless runtime with physics, the event bus, a recording sound service and
// pools of engines and wagons, plus helpers that lay straight tracks and build trains the way
// the train handler does and boxes to load by hand. Frames are fixed steps on the virtual clock.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/BasicDevice.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/ResourceStore.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/runtime/Runtime.h"
#include "engine/tracks/JunctionSwitch.h"
#include "engine/tracks/PathFollower.h"
#include "engine/tracks/SplinePath.h"
#include "engine/tracks/TrackNode.h"
#include "game/boxes/Box.h"
#include "game/core/EventBus.h"
#include "game/core/FreshRegistries.h"
#include "game/core/ServiceContainer.h"
#include "game/core/events/TrainEvents.h"
#include "game/level/MaterialsData.h"
#include "game/services/ISoundService.h"
#include "game/trains/FreightWagon.h"
#include "game/trains/LastWagon.h"
#include "game/trains/TrainEngine.h"
#include "game/trains/TrainPrefabs.h"
#include "tools/harness/RecordingSound.h"
#include "tools/harness/VirtualClock.h"

namespace game {

class TrainWorld : public ::testing::Test {
protected:
    TrainWorld() {
        ServiceContainer::Container().Register<ISoundService>(&sound);
        bus.Subscribe<TrainMoveRequestEvent>(
            [this](const TrainMoveRequestEvent& e) { log.push_back("move:" + Name(e.Train)); });
        bus.Subscribe<TrainReadyForGameplayEvent>([this](const TrainReadyForGameplayEvent& e) {
            log.push_back("ready:" + Name(e.Train));
        });
        bus.Subscribe<TrainStoppedEvent>(
            [this](const TrainStoppedEvent&) { log.push_back("stopped"); });
        bus.Subscribe<TrainEndPathEvent>(
            [this](const TrainEndPathEvent& e) { log.push_back("end:" + Name(e.Train)); });
        bus.Subscribe<OpenBackStepEvent>(
            [this](const OpenBackStepEvent&) { log.push_back("openBackStep"); });
        red.Color = {1, 0, 0, 1};
        red.ColorMaterial = {"RedBody", {1, 0, 0, 1}, "circle"};
        red.ItemMaterial = {"RedItem", {1, 0.2f, 0.2f, 1}, "circle"};
        blue.Color = {0, 0, 1, 1};
        blue.ColorMaterial = {"BlueBody", {0, 0, 1, 1}, "square"};
        blue.ItemMaterial = {"BlueItem", {0.2f, 0.2f, 1, 1}, "square"};
    }

    engine::Scene& Scene() { return runtime.GetScene(); }

    void Step() {
        runtime.Step();
        physics.Step();
    }
    void Run(float seconds) {
        VirtualClock::Run([this] { Step(); }, seconds);
    }
    // Steps until the condition holds; false when it did not within `seconds`.
    template <class Condition>
    bool RunUntil(Condition condition, float seconds = 30) {
        return VirtualClock::RunUntil([this] { Step(); }, condition, seconds);
    }

    // A path through the points (z 0), on its own object.
    engine::SplinePath& Path(const std::string& name, std::vector<engine::Vec3> points,
                             bool closed = false) {
        auto& path = Scene().CreateObject(name).AddComponent<engine::SplinePath>();
        path.SetPoints(std::move(points), closed);
        return path;
    }
    // A straight path along +y from (x, y0) to (x, y1), a point every `step` units.
    engine::SplinePath& Straight(const std::string& name, float x, float y0, float y1,
                                 float step = 2) {
        std::vector<engine::Vec3> points;
        const int count = static_cast<int>((y1 - y0) / step + 0.5f);
        for (int i = 0; i <= count; ++i) {
            points.push_back({x, y0 + step * static_cast<float>(i), 0});
        }
        return Path(name, std::move(points));
    }
    engine::TrackNode& Node(const std::string& name, engine::SplinePath& path, int point) {
        auto& node = Scene().CreateObject(name).AddComponent<engine::TrackNode>();
        node.AddConnection(path, point);
        return node;
    }
    template <class Marker>
    engine::TrackNode& MarkedNode(const std::string& name, engine::SplinePath& path, int point) {
        engine::TrackNode& node = Node(name, path, point);
        node.Object().AddComponent<Marker>();
        return node;
    }

    // Builds a train as the train handler does: wagons first, linked back to front, then the
    // engine's wagon, then the engine; the last wagon carries the LastWagon marker.
    TrainEngine& Spawn(engine::SplinePath& trail, const MaterialsData& material, int countWagons,
                       float percent = 0.01f) {
        TrainEngine& engine = engines.GetElement();
        std::vector<FreightWagon*> chain;
        for (int i = 0; i < countWagons; ++i) {
            chain.push_back(&wagons.GetElement());
        }
        for (int i = 0; i < countWagons; ++i) {
            FreightWagon* back =
                i + 1 < countWagons ? chain[static_cast<std::size_t>(i + 1)] : nullptr;
            chain[static_cast<std::size_t>(i)]->Init(engine, &trail, material, back,
                                                     i == 0 ? 2.0f : 1.7f);
        }
        if (!chain.empty()) {
            LastWagon::AddTo(chain.back()->Object());
        }
        engine.Object().SetActive(false);
        engine.EngineWagon()->Init(engine, &trail, material, chain.empty() ? nullptr : chain[0],
                                   1.7f);
        engine.Init(material, chain, percent, &trail, countWagons, &bus);
        return engine;
    }

    // A box of the material outside any line or pool, for loading by hand.
    Box& LooseBox(const MaterialsData& material, engine::Vec3 at = {5, 5, 0}) {
        engine::SceneObject& object = Scene().CreateObject("box");
        object.GetTransform().SetPosition(at);
        Box& box = object.AddComponent<Box>();
        box.Init(material);
        return box;
    }

    // Distance along a straight path between the engine and each wagon.
    static std::vector<float> Gaps(const TrainEngine& engine) {
        std::vector<float> gaps;
        const engine::Vec3 head = engine.GetTransform().Position();
        for (const FreightWagon* wagon : engine.Wagons()) {
            gaps.push_back((head - wagon->GetTransform().Position()).Length());
        }
        return gaps;
    }

    static bool Near(engine::Color a, engine::Color b) {
        return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f &&
               std::abs(a.b - b.b) < 1e-4f && std::abs(a.a - b.a) < 1e-4f;
    }

    static std::string Name(const TrainEngine* engine) {
        return engine ? std::to_string(engine->Index()) : "null";
    }

    FreshRegistries registries;
    engine::ResourceStore resources{RAILBOX_ASSETS_DIR};
    engine::MemoryPreferenceStore preferences;
    engine::BasicDevice device{"test"};
    engine::Runtime runtime{resources, preferences, device};
    engine::PhysicsWorld physics;
    EventBus bus;
    RecordingSound sound;
    std::vector<std::string> log;
    MaterialsData red;
    MaterialsData blue;
    engine::SceneObject& engineContainer = Scene().CreateObject("Engines");
    engine::SceneObject& wagonContainer = Scene().CreateObject("Wagons");
    engine::ObjectPool<TrainEngine> engines{engine::PoolData<TrainEngine>{
        4, &engineContainer.GetTransform(), [this](engine::SceneObject* parent) -> TrainEngine& {
            return TrainPrefabs::BuildEngine(Scene(), parent, physics, {});
        }}};
    engine::ObjectPool<FreightWagon> wagons{engine::PoolData<FreightWagon>{
        12, &wagonContainer.GetTransform(), [this](engine::SceneObject* parent) -> FreightWagon& {
            return TrainPrefabs::BuildFreightWagon(Scene(), parent, physics, {});
        }}};
};

}  // namespace game
