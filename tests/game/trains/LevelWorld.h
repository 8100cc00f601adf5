// LevelWorld: the game scene with its level entry point, built from the real scene, prefabs and
// palette in a temporary assets folder, with test maps and level configurations written next to
// them; the registry carries the game's, the boxes' and the trains' components. The event bus,
// a recording sound service and a routine runner are registered; frames are fixed steps on the
// virtual clock.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/BasicDevice.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/ResourceStore.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/runtime/Runtime.h"
#include "engine/tracks/PathFollower.h"
#include "engine/tracks/SplinePath.h"
#include "game/boxes/Box.h"
#include "game/boxes/RegisterBoxComponents.h"
#include "game/frame/EventBus.h"
#include "game/frame/GameComponents.h"
#include "game/frame/IRoutineRunner.h"
#include "game/frame/LevelParameters.h"
#include "game/frame/ServiceContainer.h"
#include "game/frame/events/TrainEvents.h"
#include "game/level/LevelConfig.h"
#include "game/level/LevelConfigLoader.h"
#include "game/services/ISoundService.h"
#include "game/trains/EntryPoint.h"
#include "game/trains/FreightWagon.h"
#include "game/trains/LastWagon.h"
#include "game/trains/Map.h"
#include "game/trains/ObjectPool.h"
#include "game/trains/RegisterTrainComponents.h"
#include "game/trains/TrainEngine.h"
#include "game/trains/TrainHandler.h"

namespace game {

// Gives level tests a whole game world on disk and in memory: WriteMap and WriteLevel put JSON
// into a temporary assets folder, LoadLevel reads a configuration back through the real loader,
// and LoadGameScene registers the components and builds the scene. Step, Run and RunUntil then
// move the virtual clock, while this sound service, the warnings and the errors record what
// happened. Services are found through the process-wide ServiceContainer, which the fixture
// empties before and after each test. Files must be written before the code that reads them runs.
class LevelSound final : public ISoundService {
public:
    void PlaySound(SoundType type) override { played.push_back(type); }
    int Count(SoundType type) const {
        return static_cast<int>(std::count(played.begin(), played.end(), type));
    }
    std::vector<SoundType> played;
};

// Runs routines on an object that survives scene loads, as the bootstrapper does.
class HostRunner final : public IRoutineRunner {
public:
    // Keeps references to the host and its scene, so both have to exist for as long as routines
    // are started or stopped through it.
    explicit HostRunner(engine::SceneObject& host) : scene_(host.GetScene()), host_(host) {}
    engine::RoutineHandle StartRoutine(engine::Routine routine) override {
        // Started on the host and not on the caller, so a routine's life is tied to the host
        // object.
        return scene_.Routines().Start(host_, std::move(routine));
    }
    void StopRoutine(engine::RoutineHandle handle) override { scene_.Routines().Stop(handle); }

private:
    engine::Scene& scene_;
    engine::SceneObject& host_;
};

// What a test map holds: start trails side by side along +y (x = 10 i), each with a ready node
// at y 16, an optional stop point at y 20 and the end of the path at y 24; optionally one open
// feeder over trail 0 at y 18 with one box line.
struct TestMap {
    // Also the number of x positions used: three trails lie at x 0, 10 and 20.
    int trails = 1;
    bool stopPoints = false;
    bool feeder = false;
};

// Member order matters here: the folder is filled first, the resource store is opened on it, and
// the runtime is built from the store, preferences and device. Destruction goes the other way, so
// the runtime and its scene go before the bus, the sound service and the runner.
class LevelWorld : public ::testing::Test {
protected:
    // Twelve steps of 2 units, as WriteMap lays the points; change both together.
    static constexpr float kTrailLength = 24;

    // A fresh folder with the game's prefabs, palettes and scenes.
    static std::filesystem::path MakeRoot() {
        // The process id keeps parallel test processes apart, and the counter keeps the fixtures
        // of one process apart.
        static std::atomic<int> counter{0};
        const std::filesystem::path root =
            std::filesystem::temp_directory_path() /
            ("railbox-assembly-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // A process id can come round again, so a folder left by an earlier run is removed first.
        std::filesystem::remove_all(root);
        const std::filesystem::path assets(RAILBOX_ASSETS_DIR);
        // Copies, so tests can write beside them without touching the real assets. Levels is not
        // among them: a level or map exists only once a test has written it.
        for (const char* folder : {"Prefabs", "Palettes", "Scenes"}) {
            std::filesystem::create_directories(root / folder);
            std::filesystem::copy(assets / folder, root / folder,
                                  std::filesystem::copy_options::recursive);
        }
        return root;
    }

    LevelWorld() {
        // Drops whatever an earlier test registered, since those pointers would lead to destroyed
        // objects. The routine runner is not registered here because it needs a scene object;
        // LoadGameScene adds it.
        ServiceContainer::Container().Reset();
        ServiceContainer::Container().Register<IEventBus>(&bus);
        ServiceContainer::Container().Register<ISoundService>(&sound);
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
            if (level == engine::LogLevel::Warning) {
                warnings.emplace_back(text);
            } else if (level == engine::LogLevel::Error) {
                errors.emplace_back(text);
            }
        });
    }
    ~LevelWorld() override {
        // Comes first because the sink writes to warnings and errors. Both are declared after the
        // runtime and so are destroyed before it, and a message logged during its teardown would
        // otherwise reach dead vectors.
        engine::Log::SetSink(nullptr);
        ServiceContainer::Container().Reset();
        std::error_code ec;
        // The error code form does not throw when a file cannot be removed, which in a destructor
        // would end the test program.
        std::filesystem::remove_all(root_, ec);
    }

    // The game scene, built at once; the runner's host survives it.
    EntryPoint& LoadGameScene() {
        // Registration precedes the load because the scene and its prefabs name component types
        // that must be known when they are built.
        RegisterGameComponents(runtime.Components(), runtime.Physics());
        RegisterBoxComponents(runtime.Components());
        RegisterTrainComponents(runtime.Components(), runtime.Physics());
        std::string error;
        EXPECT_TRUE(runtime.Scenes().LoadSceneNow("TestCoreScene", &error)) << error;
        engine::SceneObject& host = Scene().CreateObject("RoutineHost");
        // Without this a later scene load would take the host away and leave runner_ with a
        // dangling reference.
        Scene().SetPersistent(host);
        runner_ = std::make_unique<HostRunner>(host);
        // Registered only after the load, so nothing that runs while the scene is being built can
        // count on finding a routine runner.
        ServiceContainer::Container().Register<IRoutineRunner>(runner_.get());
        EntryPoint* entry = Scene().FindObjectOfType<EntryPoint>();
        EXPECT_NE(entry, nullptr);
        return *entry;
    }

    engine::Scene& Scene() { return runtime.GetScene(); }
    void Step() { runtime.Step(); }
    void Run(float seconds) {
        // Adding a half rounds to the nearest frame: a quotient of 59.9999 gives 60 steps where
        // plain truncation would give 59.
        const int frames = static_cast<int>(seconds / engine::FrameTime::kFixedStep + 0.5f);
        for (int i = 0; i < frames; ++i) {
            Step();
        }
    }
    // Tests the condition before each step, so one that already holds costs no frame, and once
    // more after the last step, so a change in the final frame still counts. With 0 seconds it is
    // tested once and nothing moves. The result is false when time runs out, so callers have to
    // check it.
    template <class Condition>
    bool RunUntil(Condition condition, float seconds = 30) {
        const int frames = static_cast<int>(seconds / engine::FrameTime::kFixedStep);
        for (int i = 0; i < frames; ++i) {
            if (condition()) {
                return true;
            }
            Step();
        }
        return condition();
    }
    double Now() const { return runtime.Time().time; }

    void WriteJson(const std::string& relative, const engine::Json& json) const {
        const std::filesystem::path path = root_ / relative;
        std::filesystem::create_directories(path.parent_path());
        // Replaces an existing file, so a test can write the same level again with other contents;
        // the temporary stream closes here, before anything reads it.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << json.dump(2);
    }

    void WriteMap(const std::string& name, const TestMap& shape) const {
        using engine::Json;
        Json tracks = Json::array();
        Json nodes = Json::array();
        Json trails = Json::array();
        for (int i = 0; i < shape.trails; ++i) {
            const float x = 10.0f * static_cast<float>(i);
            const std::string trail = "Trail" + std::to_string(i);
            Json points = Json::array();
            // Thirteen points, 0 to 12, at y 0, 2, 4 and so on up to 24.
            for (int p = 0; p <= 12; ++p) {
                points.push_back({x, 2.0f * static_cast<float>(p)});
            }
            tracks.push_back(
                {{"name", trail}, {"components", {{{"type", "SplinePath"}, {"points", points}}}}});
            trails.push_back("Tracks/" + trail);
            // Places a node on a trail point and connects it to that same point, so position and
            // connection cannot drift apart: index 8 gives y 16. It captures the loop's locals by
            // reference and is called only within the same round.
            const auto node = [&](const std::string& nodeName, int point, const char* marker) {
                nodes.push_back(
                    {{"name", nodeName + std::to_string(i)},
                     {"position", {x, 2.0f * static_cast<float>(point)}},
                     {"components",
                      {{{"type", "TrackNode"},
                        {"connections", {{{"path", "Tracks/" + trail}, {"point", point}}}}},
                       {{"type", marker}}}}});
            };
            node("Ready", 8, "StartStopNode");
            if (shape.stopPoints) {
                node("Stop", 10, "StopPointNode");
            }
            node("End", 12, "EndNodePath");
        }
        // These names are the first part of the paths used elsewhere in the map, such as
        // "Tracks/Trail0" and "Waiting"; renaming one means changing those references too.
        Json children = {
            {{"name", "Tracks"}, {"children", tracks}},
            {{"name", "Nodes"}, {"children", nodes}},
            {{"name", "Waiting"}, {"components", {{{"type", "WaitingPathController"}}}}}};
        Json map = {{"type", "Map"},
                    {"levelTextColor", {0.2, 0.4, 0.6, 1}},
                    {"waitingPathController", "Waiting"},
                    {"startTrails", trails}};
        // At y 18 the feeder lies between the ready node at 16 and the stop point at 20, so a
        // train leaving its ready node reaches it before it reaches the stop. Its box line runs
        // from x 6 to x 1.5. Only trail 0 has x 0, so the other trails pass no feeder.
        if (shape.feeder) {
            map["boxFeeders"] = {"Feeder"};
            children.push_back(
                {{"name", "Feeder"},
                 {"position", {0, 18}},
                 {"components",
                  {{{"type", "Collider"}, {"size", {2, 1}}, {"trigger", true}},
                   {{"type", "TrainBoxFeeder"},
                    {"feederType", "OpenFeederType"},
                    {"boxLines",
                     {{{"spawnPoint", "Feeder/Spawn"}, {"endMovePoint", "Feeder/Front"}}}}}}},
                 {"children",
                  {{{"name", "Spawn"}, {"position", {6, 0}}},
                   {{"name", "Front"}, {"position", {1.5, 0}}}}}});
        }
        // The Map component sits on the root object, beside the children it refers to by path.
        WriteJson("Levels/Maps/" + name + ".json",
                  {{"name", name}, {"components", {map}}, {"children", children}});
    }

    // A configuration asset naming `map`, with `trains[i]` trains of `wagons` wagons of `color`
    // on trail i and as many boxes of that colour as wagons in one feeder line.
    void WriteLevel(int level, const std::string& map, std::vector<int> trains = {1},
                    int wagons = 1, const std::string& color = "Red", int maxCountTrain = 3) const {
        using engine::Json;
        Json lists = Json::array();
        // Counts wagons over all trails: trains {2, 1} with 3 wagons each give 6 + 3 = 9, and so 9
        // boxes.
        int total = 0;
        for (int count : trains) {
            // A count of 0 still adds an empty list, so the trail keeps its place and is included
            // in StartTrailCount.
            Json list = Json::array();
            for (int t = 0; t < count; ++t) {
                list.push_back({{"CountWagons", wagons}, {"MaterialDataName", color}});
            }
            total += count * wagons;
            lists.push_back({{"TrainDatas", list}});
        }
        Json boxes = Json::array();
        for (int b = 0; b < total; ++b) {
            boxes.push_back({{"MaterialDataName", color}});
        }
        // One feeder with one line holding all the boxes. It is written whether or not the map has
        // a feeder, and nothing here compares the two.
        const Json feeders = {{{"FeederType", 0}, {"BoxLineDatas", {{{"BoxDatas", boxes}}}}}};
        const std::string name = "Level" + std::to_string(level);
        // The level is written in two forms built from the same lists, so they cannot disagree
        // about trains or boxes. The field names differ, Map and MaterialSo here against MapName
        // and ColorPaletteName below, and maxCountTrain goes into this form only.
        WriteJson("Levels/Configs/" + name + ".json",
                  {{"Map", map},
                   {"MaterialSo", "Default"},
                   {"BoxFeederDatas", feeders},
                   {"TrainListDatas", lists},
                   {"StartTrailCount", static_cast<int>(trains.size())},
                   {"BufferCount", 4},
                   {"MaxCountTrain", maxCountTrain},
                   {"MoneyCount", 10}});
        WriteJson("Levels/Json/" + name + ".json",
                  {{"MapName", map},
                   {"ColorPaletteName", "Default"},
                   {"BoxFeederDatas", feeders},
                   {"TrainListDatas", lists},
                   {"StartTrailCount", static_cast<int>(trains.size())},
                   {"BufferCount", 4},
                   {"MoneyCount", 10}});
    }

    LevelConfig LoadLevel(int level) {
        LevelConfigLoader::Result result = LevelConfigLoader(resources).Load(level);
        EXPECT_TRUE(result) << result.Refusal;
        // A refusal has already failed the test with its reason; the empty configuration only lets
        // the caller go on, since a function that returns a value cannot use ASSERT.
        return result ? *result.Config : LevelConfig{};
    }

    // Every copy of the pool is parked: in the queue, inactive, at the container.
    template <class T>
    static ::testing::AssertionResult Whole(const ObjectPool<T>& pool) {
        // The counts differ while copies are still out, for example 3 of 5, and the message then
        // says so without looking at single copies.
        if (pool.Count() != pool.Size()) {
            return ::testing::AssertionFailure()
                   << pool.Count() << " of " << pool.Size() << " copies queued";
        }
        for (const T* copy : pool.ListOfElements()) {
            const engine::Vec3 at = copy->GetTransform().Position();
            // The distance has a small tolerance, as positions are floats that may have passed
            // through transforms.
            if (copy->Object().ActiveSelf() ||
                (at - pool.Container()->Position()).Length() > 1e-4f) {
                return ::testing::AssertionFailure() << "a queued copy is active or away";
            }
        }
        return ::testing::AssertionSuccess();
    }

    std::vector<FreightWagon*> ActiveWagons(const EntryPoint& entry) const {
        std::vector<FreightWagon*> found;
        // Looks below the pool's container, so a wagon is found only while it is parented there.
        entry.WagonPoolData.container->Owner().GetComponentsInChildren(found);
        return found;
    }

    // Runs before the constructor's body, so the assets are in place when the store and the
    // runtime are built.
    std::filesystem::path root_ = MakeRoot();
    engine::ResourceStore resources{root_};
    engine::MemoryPreferenceStore preferences;
    engine::BasicDevice device{"test"};
    // The services outlive the scene, as the registered ones of the game do.
    EventBus bus;
    LevelSound sound;
    // Empty until LoadGameScene, because the runner needs a host object from the loaded scene.
    std::unique_ptr<HostRunner> runner_;
    engine::Runtime runtime{resources, preferences, device};
    std::vector<std::string> warnings;
    std::vector<std::string> errors;
};

}  // namespace game
