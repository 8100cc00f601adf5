// EntryPoint: the game scene's pools and prefabs, clearing a level during play, the maps of the
// levels entered (loading, the switch after a win, the last level, the wrap to 1, a level chosen
// freely) and the refusal of broken level data.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/tracks/PathFollower.h"
#include "engine/tracks/PathTracer.h"
#include "game/core/ConstantValues.h"
#include "game/flow/GameLoadState.h"
#include "game/trains/TrainLifecycleManager.h"
#include "game/trains/WaitingPathController.h"
#include "tests/support/LevelWorld.h"
#include "tests/support/PooledCopies.h"

namespace game {
namespace {

using EntryPointTest = LevelWorld;

// Loads the scene and looks at the pools before any level borrows from them. One engine and one
// wagon stand for the rest, as the copies of a pool come from one prefab.
TEST_F(EntryPointTest, TheGameSceneMakesThePoolsFromThePrefabs) {
    EntryPoint& entry = LoadGameScene();
    ASSERT_EQ(entry.PoolError(), "");
    EXPECT_EQ(entry.TrainPool()->Size(), 8);
    EXPECT_EQ(entry.WagonPool()->Size(), 32);
    EXPECT_EQ(entry.BoxPool()->Size(), 48);
    EXPECT_TRUE(Whole(*entry.TrainPool()));
    EXPECT_TRUE(Whole(*entry.WagonPool()));
    EXPECT_TRUE(Whole(*entry.BoxPool()));
    const TrainEngine& engine = *entry.TrainPool()->ListOfElements().front();
    // The copies hang under their pool's container, which lets later tests find the ones in use by
    // searching that container's children.
    EXPECT_EQ(engine.Object().Parent(), &entry.TrainPoolData.container->Owner());
    EXPECT_NE(engine.Follower(), nullptr);
    EXPECT_FLOAT_EQ(engine.Follower()->Speed(), 6);
    EXPECT_NE(engine.LifecycleManager(), nullptr);
    EXPECT_NE(engine.CollisionHandler(), nullptr);
    EXPECT_TRUE(engine.EngineWagon()->isEngine);
    EXPECT_EQ(engine.VipMaterial().Pattern, "rainbow");
    const FreightWagon& wagon = *entry.WagonPool()->ListOfElements().front();
    EXPECT_NE(wagon.tracer, nullptr);
    EXPECT_NE(wagon.WagonOutline, nullptr);
    EXPECT_EQ(wagon.ItemPositions().size(), 3u);
    EXPECT_TRUE(wagon.MoveAnim.IsAttached());
    EXPECT_TRUE(wagon.JumpAnim.IsAttached());
    EXPECT_TRUE(wagon.BoxCollectAnim.IsAttached());
    EXPECT_EQ(entry.CoreData.GameplayParent->Owner().Name(), "GameplayParent");
}

// Clears a level while one train rolls and others wait, then checks pools, marks, subscriptions
// and a second start on the same map.
TEST_F(EntryPointTest, ClearLevelDuringPlayTakesEverythingBackAndStopsTheLevel) {
    WriteMap("Fed", {.trails = 2, .feeder = true});
    // Three trains on the first trail and two on the second, with two wagons each: 5 × 2 = 10
    // wagons, and so the 10 boxes counted at the end.
    WriteLevel(1, "Fed", {3, 2}, 2);
    EntryPoint& entry = LoadGameScene();
    ASSERT_TRUE(entry.Initialize(LoadLevel(1)));
    TrainHandler& handler = *entry.GetTrainHandler();
    ASSERT_TRUE(RunUntil([&] { return handler.ActiveEngines().size() == 2; }));
    handler.ActiveEngines()[0]->ClickMove();
    // Leaves the tapped train in mid-move when the level is cleared.
    Run(0.3f);
    std::vector<Box*> boxes;
    entry.BoxPoolData.container->Owner().GetComponentsInChildren(boxes);
    ASSERT_FALSE(boxes.empty());
    std::vector<TrainEngine*> engines;
    entry.TrainPoolData.container->Owner().GetComponentsInChildren(engines);
    // Two engines are active, yet at least three are out of the pool: trains queued behind the
    // first ones are borrowed too and must be taken back as well.
    ASSERT_GE(engines.size(), 3u);
    // Counts the wagons in use that carry the last-wagon mark. One per engine is expected, so the
    // total must equal the number of engines.
    const auto marked = [&] {
        const auto wagons = ActiveWagons(entry);
        return std::count_if(wagons.begin(), wagons.end(),
                             [](FreightWagon* w) { return LastWagon::IsOn(w->Object()); });
    };
    EXPECT_EQ(static_cast<std::size_t>(marked()), engines.size());

    entry.ClearLevel();
    EXPECT_TRUE(entry.IsClear);
    EXPECT_TRUE(Whole(*entry.TrainPool()));
    EXPECT_TRUE(Whole(*entry.WagonPool()));
    EXPECT_TRUE(Whole(*entry.BoxPool()));
    // The mark has to come off on return, or a wagon reused in the middle of another train would
    // still count as its last.
    for (FreightWagon* wagon : entry.WagonPool()->ListOfElements()) {
        EXPECT_FALSE(LastWagon::IsOn(wagon->Object()));
    }
    // Trains taken back while they roll come back as new, and so do their wagons and boxes.
    for (const TrainEngine* engine : entry.TrainPool()->ListOfElements()) {
        EXPECT_TRUE(PooledCopies::EngineIsAsNew(*engine));
    }
    for (const FreightWagon* wagon : entry.WagonPool()->ListOfElements()) {
        EXPECT_TRUE(PooledCopies::WagonIsAsNew(*wagon));
    }
    for (const Box* box : entry.BoxPool()->ListOfElements()) {
        EXPECT_TRUE(PooledCopies::BoxIsAsNew(*box));
    }
    // A subscription that survived the clear would answer the next level's events together with
    // the new one. After the second start the count is expected to be 1.
    EXPECT_EQ(bus.SubscriberCount<TrainReadyForGameplayEvent>(), 0u);
    EXPECT_EQ(bus.SubscriberCount<TrainEndPathEvent>(), 0u);
    // Gives a spawn or tween left over from the cleared level time to show itself by taking a copy
    // out of its pool.
    Run(2);
    EXPECT_TRUE(Whole(*entry.TrainPool()));

    // The same level again on the same map.
    ASSERT_TRUE(entry.Initialize(LoadLevel(1)));
    EXPECT_FALSE(entry.IsClear);
    // Initialize itself brings no train into play; the trains follow as frames run.
    EXPECT_EQ(entry.GetTrainHandler()->ActiveEngines().size(), 0u);
    Run(0.1f);
    std::vector<Box*> refilled;
    entry.BoxPoolData.container->Owner().GetComponentsInChildren(refilled);
    // The search skips inactive children, so of the pool's 48 boxes it finds the 10 that the level
    // uses.
    EXPECT_EQ(refilled.size(), 10u);
    EXPECT_EQ(bus.SubscriberCount<TrainReadyForGameplayEvent>(), 1u);
}

TEST_F(EntryPointTest, RestartsOnTheSameMapLeaveTheLossCallbackHeldOnce) {
    WriteMap("One", {});
    WriteLevel(1, "One");
    EntryPoint& entry = LoadGameScene();
    int losses = 0;
    struct Loser {
        int* count;
        void Lose() { ++*count; }
    } loser{&losses};
    // The map is kept between these rounds, and with it the controller that holds the loss
    // callback. If each round added a callback without removing the former one, the single loss
    // below would be counted four times.
    for (int run = 0; run < 4; ++run) {
        entry.StopLevel();
        entry.ClearLevel();
        ASSERT_TRUE(entry.Initialize(LoadLevel(1)));
        // The loss callback goes in the second place; the others stay empty.
        entry.AddListeners({}, {&loser, &Loser::Lose}, {}, {}, {}, {}, {});
    }
    // Raises the loss directly, so no train has to be played to reach it.
    entry.Map()->WaitingPathController->OnGameOver.Invoke();
    EXPECT_EQ(losses, 1);
}

// The pooled copies each train of a play is built from, in spawn order: the engine, then its
// wagons. The play taps every ready train until `served` trains are gone.
std::vector<const void*> CopiesOfAPlay(GameHarness& harness, int served) {
    std::vector<const void*> copies;
    // Kept across the checks, so each spawned train is recorded once although the spawn list is
    // read again each time.
    std::size_t seen = 0;
    const int start = harness.Handler().TrainCountInLevel();
    harness.RunUntil(
        [&] {
            // Reads the first trail alone, which suits the one-trail map used here.
            const auto& spawned = *harness.Handler().SpawnedTrains(harness.Map().StartTrails[0]);
            for (; seen < spawned.size(); ++seen) {
                copies.push_back(spawned[seen]);
                copies.insert(copies.end(), spawned[seen]->Wagons().begin(),
                              spawned[seen]->Wagons().end());
            }
            // Walks a copy of the list, so a tap that changes the active trains cannot invalidate
            // the loop.
            for (TrainEngine* train : std::vector(harness.Handler().ActiveEngines())) {
                // A train that already follows its path has been tapped and is left alone.
                if (!train->Follower()->Follow()) {
                    train->ClickMove();
                }
            }
            // The served trains are the drop in the level's train count. With served at 0 this
            // holds at the first check, which gives the shortest possible play.
            return start - harness.Handler().TrainCountInLevel() >= served;
        },
        120);
    return copies;
}

TEST_F(EntryPointTest, ARestartBuildsTheTrainsFromTheCopiesAFreshStartDid) {
    WriteMap("One", {});
    WriteLevel(1, "One", {5}, 2);
    ASSERT_TRUE(harness.Start(1, LoadLevel(1)));
    const std::vector<const void*> fresh = CopiesOfAPlay(harness, 5);
    // Five trains of one engine and two wagons: 5 × 3 = 15 copies.
    ASSERT_EQ(fresh.size(), 15u);
    // Plays cut short leave copies in use and send the others back in another order.
    for (const int served : {2, 0, 3}) {
        ASSERT_TRUE(harness.Restart());
        CopiesOfAPlay(harness, served);
    }
    ASSERT_TRUE(harness.Restart());
    // Compares addresses in order, so the restart must hand out the same copies in the same
    // sequence, whatever order the plays cut short returned them in.
    EXPECT_EQ(CopiesOfAPlay(harness, 5), fresh);
}

// Levels 1 to the last, each on its own map "M<N>".
class LevelMapsTest : public LevelWorld {
protected:
    LevelMapsTest() {
        for (int level = 1; level <= ConstantValues::MaxLevel; ++level) {
            WriteMap("M" + std::to_string(level), {});
            WriteLevel(level, "M" + std::to_string(level));
        }
    }
    // A missing map reads as "none", so a comparison fails with a message instead of following a
    // null pointer.
    static std::string Name(const Map* map) { return map ? map->TemplateName : "none"; }
    // The number is stored first because both spawn steps go by it: the first places that level's
    // map, the second prefetches the following one.
    void Load(int level) {
        LevelParameters::SetLevelNumber(level);
        GameLoadState::SpawnMap(*entry);
        GameLoadState::SpawnNextMap(*entry);
    }
    // Entering gameplay at the stored level.
    void Enter() {
        entry->StopLevel();
        entry->ClearLevel();
        std::string refusal;
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_TRUE(entry->Initialize(LoadLevel(LevelParameters::LevelNumber()), &refusal))
            << refusal;
    }

    // This initializer runs before the constructor's body, so the scene is loaded before the level
    // files are written. Levels may therefore be read from the test bodies on, not while the scene
    // loads.
    EntryPoint* entry = &LoadGameScene();
};

TEST_F(LevelMapsTest, LoadingPlacesTheStoredLevelsMapAndPrefetchesTheNextHidden) {
    Load(1);
    EXPECT_EQ(Name(entry->Map()), "M1");
    EXPECT_EQ(Name(entry->NextMap()), "M2");
    EXPECT_TRUE(entry->Map()->Object().ActiveSelf());
    EXPECT_FALSE(entry->NextMap()->Object().ActiveSelf());
    EXPECT_EQ(entry->Map()->Object().Parent(), &entry->CoreData.GameplayParent->Owner());
    // A number left past the last level is read as 1.
    Load(ConstantValues::MaxLevel + 1);
    // The last level is 30, so the stored 31 is also corrected to 1 and not just treated as 1 for
    // the map.
    EXPECT_EQ(LevelParameters::LevelNumber(), 1);
    EXPECT_EQ(Name(entry->Map()), "M1");
}

TEST_F(LevelMapsTest, SetNextMapHidesTheNewMapAndDestroysTheOneHeld) {
    Map* first = entry->InstantiateMap("M4", nullptr);
    entry->SetNextMap(first);
    EXPECT_FALSE(first->Object().ActiveSelf());
    // The handle is taken before the replacement, since the pointer first cannot tell whether its
    // object is gone.
    const engine::ObjectHandle held = first->Object().Handle();
    entry->SetNextMap(entry->InstantiateMap("M5", nullptr));
    // Destruction waits for this flush; before it the old map could still count as alive.
    Scene().FlushDestroyed();
    EXPECT_FALSE(held.Alive());
    EXPECT_EQ(Name(entry->NextMap()), "M5");
}

TEST_F(LevelMapsTest, AWinSwitchesToThePrefetchedMapAndPrefetchesTheOneAfter) {
    Load(5);
    Enter();
    Map* prefetched = entry->NextMap();
    const engine::ObjectHandle old = entry->Map()->Object().Handle();
    // The number goes up before NextLevel, which goes by it: from 5 to 6, so the prefetched M6 is
    // placed and M7 is prefetched.
    LevelParameters::IncreaseLevelNumber();
    entry->NextLevel();
    Scene().FlushDestroyed();
    EXPECT_FALSE(old.Alive());
    // The same object is expected, not another copy of M6, so the prefetched work is really used.
    EXPECT_EQ(entry->Map(), prefetched);
    EXPECT_TRUE(prefetched->Object().ActiveSelf());
    EXPECT_EQ(Name(entry->NextMap()), "M7");
    EXPECT_FALSE(entry->NextMap()->Object().ActiveSelf());
    const Map* playing = entry->Map();
    Enter();
    // Entering gameplay finds the right map already placed and keeps it.
    EXPECT_EQ(entry->Map(), playing);
}

TEST_F(LevelMapsTest, TheLastLevelIsPlayedOnItsMapAndTheWrapTo1MakesLevel1sMap) {
    // Starts on 29, so that the prefetched map is the last one, M30.
    Load(ConstantValues::MaxLevel - 1);
    Enter();
    LevelParameters::IncreaseLevelNumber();
    entry->NextLevel();
    EXPECT_EQ(Name(entry->Map()), "M30");
    // There is no level after 30, so nothing is prefetched.
    EXPECT_EQ(entry->NextMap(), nullptr);
    Enter();
    EXPECT_EQ(Name(entry->Map()), "M30");

    // Won the last level: nothing prefetched, the map stays until Next takes the number to 1.
    LevelParameters::IncreaseLevelNumber();
    entry->NextLevel();
    EXPECT_EQ(Name(entry->Map()), "M30");
    // The number stood at 31 after the win. Once it is 1, neither the placed map nor a prefetched
    // one fits, and entering has to make M1 and prefetch M2.
    LevelParameters::SetLevelNumber(1);
    Enter();
    EXPECT_EQ(Name(entry->Map()), "M1");
    EXPECT_EQ(Name(entry->NextMap()), "M2");
    // Without the flush the replaced M30 could still be found among the children.
    Scene().FlushDestroyed();
    std::vector<Map*> maps;
    // The true includes inactive objects, as the prefetched map is hidden. Two maps are then
    // expected: M1 and M2.
    entry->CoreData.GameplayParent->Owner().GetComponentsInChildren(maps, true);
    EXPECT_EQ(maps.size(), 2u);
}

TEST_F(LevelMapsTest, ALevelChosenFreelyIsPlayedOnItsOwnMap) {
    Load(2);
    Enter();
    // Level 9 matches neither the placed M2 nor the prefetched M3, so both have to be replaced.
    LevelParameters::SetLevelNumber(9);
    Enter();
    EXPECT_EQ(Name(entry->Map()), "M9");
    EXPECT_EQ(Name(entry->NextMap()), "M10");
}

// One way to break a good level. breakIt is a plain function pointer, so its lambdas cannot
// capture anything; field is text that the refusal must contain.
struct BrokenCase {
    const char* name;
    void (*breakIt)(LevelConfig&);
    const char* field;
};

class RefusedLevelTest : public LevelWorld, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(RefusedLevelTest, BrokenDataRefusesTheLevelAndBuildsNothing) {
    WriteMap("One", {});
    WriteLevel(1, "One", {2}, 2);
    EntryPoint& entry = LoadGameScene();
    // A good level is played and cleared first, so the refusal is tested on a used entry point
    // that already holds a map.
    ASSERT_TRUE(entry.Initialize(LoadLevel(1)));
    Run(0.2f);
    entry.StopLevel();
    entry.ClearLevel();
    const Map* before = entry.Map();

    LevelConfig broken = LoadLevel(1);
    // The break is made in the loaded copy, so it is Initialize and not the loader that has to
    // notice it.
    GetParam().breakIt(broken);
    std::string refusal;
    EXPECT_FALSE(entry.Initialize(broken, &refusal));
    EXPECT_NE(refusal.find("Level 1 cannot be played"), std::string::npos) << refusal;
    EXPECT_NE(refusal.find(GetParam().field), std::string::npos) << refusal;
    // The text handed back must also have been reported as an error, word for word.
    EXPECT_NE(std::find(errors.begin(), errors.end(), refusal), errors.end());
    // No handlers, the same map and no subscription: the refusal comes before anything of the
    // level is built.
    EXPECT_EQ(entry.GetTrainHandler(), nullptr);
    EXPECT_EQ(entry.GetBoxHandler(), nullptr);
    EXPECT_EQ(entry.Map(), before);
    EXPECT_EQ(bus.SubscriberCount<TrainReadyForGameplayEvent>(), 0u);
    Run(2);
    EXPECT_TRUE(Whole(*entry.TrainPool()));
    EXPECT_TRUE(Whole(*entry.WagonPool()));
    EXPECT_TRUE(Whole(*entry.BoxPool()));
    // These calls come while both handlers are null and have to get by without them.
    entry.StopTrains();
    entry.AddMaxCountTruckMoved(3);
    entry.ClearLevel();
}

// The content a level's loader refuses on disk is refused in the same words when it reaches
// the entry point: both hold it to the same rules.
TEST_F(EntryPointTest, TheStartRefusesALevelInTheWordsOfItsLoader) {
    WriteMap("One", {});
    WriteLevel(1, "One", {2}, 2);
    EntryPoint& entry = LoadGameScene();
    const LevelConfig good = LoadLevel(1);
    const std::vector<std::function<void(LevelConfig&)>> breaks = {
        [](LevelConfig& c) { c.TrainListDatas[0].TrainDatas[1].CountWagons = 0; },
        [](LevelConfig& c) { c.TrainListDatas[0].TrainDatas[0].MaterialDataName = "red"; },
        [](LevelConfig& c) { c.BoxFeederDatas[0].BoxLineDatas[0].BoxDatas.pop_back(); },
    };
    for (const auto& breakIt : breaks) {
        // Each break starts again from the good level, so the faults do not add up.
        LevelConfig broken = good;
        breakIt(broken);
        // Puts the same broken content on disk, so the loader and the entry point judge the same
        // fault.
        WriteJson("Levels/Json/Level1.json", engine::Json(broken.ToJsonData()));
        const LevelConfigLoader::Result loaded = LevelConfigLoader(resources).Load(1);
        ASSERT_FALSE(loaded);
        std::string refusal;
        EXPECT_FALSE(entry.Initialize(broken, &refusal));
        // The whole texts are compared, so a rule worded differently in one of the two places
        // fails here.
        EXPECT_EQ(refusal, loaded.Refusal);
    }
}

// The level has two trains of two wagons and four boxes. FewerBoxesThanWagons raises the first
// train to 5 wagons, so 5 + 2 = 7 wagons face 4 boxes. The names become part of the test names and
// so must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    EntryPoint, RefusedLevelTest,
    ::testing::Values(
        BrokenCase{"TrainWithoutWagons",
                   [](LevelConfig& c) { c.TrainListDatas[0].TrainDatas[1].CountWagons = 0; },
                   "Levels/Json/Level1.json: TrainListDatas[0].TrainDatas[1].CountWagons"},
        BrokenCase{
            "TrainColourNotInPalette",
            [](LevelConfig& c) { c.TrainListDatas[0].TrainDatas[0].MaterialDataName = "red"; },
            "TrainListDatas[0].TrainDatas[0].MaterialDataName"},
        BrokenCase{"BoxColourNotInPalette",
                   [](LevelConfig& c) {
                       c.BoxFeederDatas[0].BoxLineDatas[0].BoxDatas[2].MaterialDataName = "Mauve";
                   },
                   "BoxFeederDatas[0].BoxLineDatas[0].BoxDatas[2].MaterialDataName"},
        BrokenCase{"FewerBoxesThanWagons",
                   [](LevelConfig& c) { c.TrainListDatas[0].TrainDatas[0].CountWagons = 5; },
                   "Levels/Json/Level1.json: BoxFeederDatas: colour 'Red' (✚) has 4 boxes for "
                   "the 7 wagons of its trains: the level can never be won"},
        BrokenCase{"NoPalette", [](LevelConfig& c) { c.MaterialSo.reset(); },
                   "Levels/Configs/Level1.json: MaterialSo"},
        BrokenCase{"MapThatIsMissing", [](LevelConfig& c) { c.Map = "Nowhere"; },
                   "Levels/Maps/Nowhere"}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return info.param.name; });

}  // namespace
}  // namespace game
