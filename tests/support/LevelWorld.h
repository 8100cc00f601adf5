// LevelWorld: the game harness over a temporary assets folder holding the game's scenes,
// prefabs and palettes, with helpers that write test maps and level files next to them. The
// harness runs the world: loading and entering levels, the clock, taps and pool checks.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/ResourceStore.h"
#include "engine/runtime/Runtime.h"
#include "engine/tracks/PathFollower.h"
#include "engine/tracks/SplinePath.h"
#include "game/boxes/Box.h"
#include "game/core/EventBus.h"
#include "game/core/LevelParameters.h"
#include "game/core/events/TrainEvents.h"
#include "game/level/LevelConfig.h"
#include "game/level/LevelConfigLoader.h"
#include "game/trains/FreightWagon.h"
#include "game/trains/LastWagon.h"
#include "game/trains/TrainEngine.h"
#include "game/trains/TrainHandler.h"
#include "game/world/EntryPoint.h"
#include "game/world/Map.h"
#include "tools/harness/GameHarness.h"
#include "tools/harness/RecordingSound.h"

namespace game {

// What a test map holds: start trails side by side along +y (x = 10 i), each with a ready node
// at y 16, an optional stop point at y 20 and the end of the path at y 24, all moved by
// `shiftY`; optionally one open feeder over trail 0 at `feederY` with one box line.
struct TestMap {
    int trails = 1;
    bool stopPoints = false;
    bool feeder = false;
    float feederY = 18;
    float shiftY = 0;
};

class LevelWorld : public ::testing::Test {
protected:
    using Colours = std::vector<std::string>;

    static constexpr float kTrailLength = 24;

    // A fresh folder with the game's prefabs, palettes and scenes.
    static std::filesystem::path MakeRoot() {
        static std::atomic<int> counter{0};
        const std::filesystem::path root =
            std::filesystem::temp_directory_path() /
            ("railbox-assembly-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(root);
        const std::filesystem::path assets(RAILBOX_ASSETS_DIR);
        for (const char* folder : {"Prefabs", "Palettes", "Scenes"}) {
            std::filesystem::create_directories(root / folder);
            std::filesystem::copy(assets / folder, root / folder,
                                  std::filesystem::copy_options::recursive);
        }
        return root;
    }

    ~LevelWorld() override {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    // The game scene, built at once; the runner's host survives it.
    EntryPoint& LoadGameScene() { return harness.LoadGameScene(); }

    engine::Scene& Scene() { return runtime.GetScene(); }
    void Step() { harness.Step(); }
    void Run(float seconds) { harness.Run(seconds); }
    bool RunUntil(const std::function<bool()>& condition, float seconds = 30) {
        return harness.RunUntil(condition, seconds);
    }
    double Now() const { return harness.Now(); }

    void WriteJson(const std::string& relative, const engine::Json& json) const {
        const std::filesystem::path path = root_ / relative;
        std::filesystem::create_directories(path.parent_path());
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
            for (int p = 0; p <= 12; ++p) {
                points.push_back({x, 2.0f * static_cast<float>(p) + shape.shiftY});
            }
            tracks.push_back(
                {{"name", trail}, {"components", {{{"type", "SplinePath"}, {"points", points}}}}});
            trails.push_back("Tracks/" + trail);
            const auto node = [&](const std::string& nodeName, int point, const char* marker) {
                nodes.push_back(
                    {{"name", nodeName + std::to_string(i)},
                     {"position", {x, 2.0f * static_cast<float>(point) + shape.shiftY}},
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
        Json children = {
            {{"name", "Tracks"}, {"children", tracks}},
            {{"name", "Nodes"}, {"children", nodes}},
            {{"name", "Waiting"}, {"components", {{{"type", "WaitingPathController"}}}}}};
        Json map = {{"type", "Map"},
                    {"levelTextColor", {0.2, 0.4, 0.6, 1}},
                    {"waitingPathController", "Waiting"},
                    {"startTrails", trails}};
        if (shape.feeder) {
            map["boxFeeders"] = {"Feeder"};
            children.push_back(
                {{"name", "Feeder"},
                 {"position", {0, shape.feederY}},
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
        WriteJson("Levels/Maps/" + name + ".json",
                  {{"name", name}, {"components", {map}}, {"children", children}});
    }

    // The configuration asset and the level file of level `level` on `map`, with the given
    // train lists and feeders and the fields every test level shares.
    void WriteLevelFiles(int level, const std::string& map, const engine::Json& trainLists,
                         const engine::Json& feeders, int maxCountTrain) const {
        const std::string name = "Level" + std::to_string(level);
        const int trailCount = static_cast<int>(trainLists.size());
        WriteJson("Levels/Configs/" + name + ".json", {{"Map", map},
                                                       {"MaterialSo", "Default"},
                                                       {"BoxFeederDatas", feeders},
                                                       {"TrainListDatas", trainLists},
                                                       {"StartTrailCount", trailCount},
                                                       {"BufferCount", 4},
                                                       {"MaxCountTrain", maxCountTrain},
                                                       {"MoneyCount", 10}});
        WriteJson("Levels/Json/" + name + ".json", {{"MapName", map},
                                                    {"ColorPaletteName", "Default"},
                                                    {"BoxFeederDatas", feeders},
                                                    {"TrainListDatas", trainLists},
                                                    {"StartTrailCount", trailCount},
                                                    {"BufferCount", 4},
                                                    {"MoneyCount", 10}});
    }

    // Level `level` on `map`: trail i holds trains of `wagons` wagons in the colours of
    // trails[i]; feeder 0's line j holds boxes in the colours of lines[j].
    void WriteLevelOfColours(int level, const std::string& map, const std::vector<Colours>& trails,
                             const std::vector<Colours>& lines, int maxCountTrain,
                             int wagons = 1) const {
        using engine::Json;
        Json lists = Json::array();
        for (const Colours& trail : trails) {
            Json trains = Json::array();
            for (const std::string& colour : trail) {
                trains.push_back({{"CountWagons", wagons}, {"MaterialDataName", colour}});
            }
            lists.push_back({{"TrainDatas", trains}});
        }
        Json boxLines = Json::array();
        for (const Colours& line : lines) {
            Json boxes = Json::array();
            for (const std::string& colour : line) {
                boxes.push_back({{"MaterialDataName", colour}});
            }
            boxLines.push_back({{"BoxDatas", boxes}});
        }
        WriteLevelFiles(level, map, lists, {{{"FeederType", 0}, {"BoxLineDatas", boxLines}}},
                        maxCountTrain);
    }

    // A configuration asset naming `map`, with `trains[i]` trains of `wagons` wagons of `color`
    // on trail i and as many boxes of that colour as wagons in one feeder line.
    void WriteLevel(int level, const std::string& map, std::vector<int> trains = {1},
                    int wagons = 1, const std::string& color = "Red", int maxCountTrain = 3) const {
        std::vector<Colours> trails;
        std::size_t boxes = 0;
        for (int count : trains) {
            trails.emplace_back(static_cast<std::size_t>(count), color);
            boxes += static_cast<std::size_t>(count * wagons);
        }
        WriteLevelOfColours(level, map, trails, {Colours(boxes, color)}, maxCountTrain, wagons);
    }

    LevelConfig LoadLevel(int level) {
        LevelConfigLoader::Result result = harness.Load(level);
        EXPECT_TRUE(result) << result.Refusal;
        return result ? *result.Config : LevelConfig{};
    }

    // Every copy of the pool is parked: in the queue, inactive, at the container.
    template <class T>
    static ::testing::AssertionResult Whole(const engine::ObjectPool<T>& pool) {
        if (auto fault = GameHarness::PoolFault(pool)) {
            return ::testing::AssertionFailure() << *fault;
        }
        return ::testing::AssertionSuccess();
    }

    std::vector<FreightWagon*> ActiveWagons(const EntryPoint& entry) const {
        std::vector<FreightWagon*> found;
        entry.WagonPoolData.container->Owner().GetComponentsInChildren(found);
        return found;
    }

    std::filesystem::path root_ = MakeRoot();
    GameHarness harness{root_};
    engine::Runtime& runtime = harness.Runtime();
    engine::ResourceStore& resources = harness.Resources();
    EventBus& bus = harness.Bus();
    RecordingSound& sound = harness.Sound();
    const std::vector<std::string>& warnings = harness.Warnings();
    const std::vector<std::string>& errors = harness.Errors();
};

}  // namespace game
