// TrainHandler: the spawn waves and their stagger, start requests under the moving limit, the
// return of served trains to the pools, the one-shot callbacks and the win, on the virtual clock.
#include <gtest/gtest.h>

#include "engine/fx/OutlineEffect.h"
#include "tests/support/LevelWorld.h"
#include "tests/support/PooledCopies.h"

namespace game {
namespace {

class TrainHandlerTest : public LevelWorld {
protected:
    // Builds level 1 on `map` through the harness; the entry point and its handler are then at
    // hand.
    TrainHandler& Start(const std::string& map, const TestMap& shape, std::vector<int> trains,
                        int wagons = 1, int maxCountTrain = 3) {
        WriteMap(map, shape);
        WriteLevel(1, map, std::move(trains), wagons, "Red", maxCountTrain);
        std::string refusal;
        EXPECT_TRUE(harness.Start(1, LoadLevel(1), &refusal)) << refusal;
        entry = &harness.Entry();
        start = Now();
        return Handler();
    }
    TrainHandler& Handler() const { return harness.Handler(); }
    engine::SplinePath* Trail(int i) const {
        return harness.Map().StartTrails[static_cast<std::size_t>(i)];
    }
    std::size_t Spawned(int trail) const { return Handler().SpawnedTrains(Trail(trail))->size(); }
    TrainEngine& Train(int trail, std::size_t k) const {
        return *harness.Train(static_cast<std::size_t>(trail), k);
    }
    bool IsActive(const TrainEngine& train) const {
        const auto& active = Handler().ActiveEngines();
        return std::find(active.begin(), active.end(), &train) != active.end();
    }
    // Seconds from the level's start until the trail holds `count` spawned trains.
    double SpawnTime(int trail, std::size_t count) {
        EXPECT_TRUE(RunUntil([&] { return Spawned(trail) >= count; }));
        return Now() - start;
    }
    // Seconds from the level's start until the train is active.
    double ReadyTime(const TrainEngine& train) {
        EXPECT_TRUE(RunUntil([&] { return IsActive(train); }));
        return Now() - start;
    }
    // Taps every train that waits at the head of its trail until the level is won.
    bool ServeAll(const int& wins) {
        return RunUntil(
            [&] {
                for (TrainEngine* train : std::vector<TrainEngine*>(Handler().ActiveEngines())) {
                    if (!train->Follower()->Follow()) {
                        train->ClickMove();
                    }
                }
                return wins > 0;
            },
            120);
    }

    EntryPoint* entry = nullptr;
    double start = 0;
};

constexpr double kFrame = engine::FrameTime::kFixedStep;

TEST_F(TrainHandlerTest, OpeningWavesComeAtZeroAndAfterTheWavePauseAndTheStagger) {
    Start("Two", {.trails = 2}, {3, 3});
    EXPECT_EQ(Spawned(0), 1u);
    EXPECT_EQ(Spawned(1), 1u);
    EXPECT_EQ(Handler().TrainCountInLevel(), 6);
    Run(0.75f);
    EXPECT_EQ(Spawned(0), 1u);
    const double second = SpawnTime(0, 2);
    EXPECT_NEAR(second, 0.8, 2 * kFrame);
    EXPECT_EQ(Spawned(1), 2u);
    EXPECT_EQ(Handler().SpawnRequestCount(Trail(0)), 2);
}

TEST_F(TrainHandlerTest, EachReadyTrainRequestsTheNextAfterItsTrailsGrowingStagger) {
    Start("One", {}, {4});
    TrainEngine& first = Train(0, 0);
    const double firstReady = ReadyTime(first);
    // The third request of the trail waits 2 x 0.3 s, and 0.3 s more as a replacement.
    EXPECT_NEAR(SpawnTime(0, 3) - firstReady, 0.9, 2 * kFrame);
    first.ClickMove();
    TrainEngine& second = Train(0, 1);
    const double secondReady = ReadyTime(second);
    EXPECT_NEAR(SpawnTime(0, 4) - secondReady, 1.2, 2 * kFrame);
    EXPECT_EQ(Handler().SpawnRequestCount(Trail(0)), 4);
}

TEST_F(TrainHandlerTest, TheLevelIsWonWhenItsLastTrainIsRemovedAndNotBefore) {
    int removed = 0;
    bus.Subscribe<TrainEndPathEvent>([&](const TrainEndPathEvent&) { ++removed; });
    Start("Two", {.trails = 2}, {3, 3});
    int wins = 0;
    int removedAtWin = -1;
    Handler().OnGameWin.Subscribe([&] {
        ++wins;
        removedAtWin = removed;
    });
    ASSERT_TRUE(ServeAll(wins));
    Run(1);
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(removedAtWin, 6);
    EXPECT_EQ(Handler().TrainCountInLevel(), 0);
    EXPECT_TRUE(Whole(*entry->TrainPool()));
    EXPECT_TRUE(Whole(*entry->WagonPool()));
}

TEST_F(TrainHandlerTest, AServedTrainGoesBackToThePoolsWithItsWagonsAndTheOneShotsFireOnce) {
    Start("One", {}, {2}, 2);
    std::vector<std::string> calls;
    const auto record = [&calls](const char* name) {
        return EntryPoint::MapAction([&calls, name](Map&) { calls.emplace_back(name); });
    };
    std::vector<std::pair<int, int>> counts;
    entry->AddListeners([&] { calls.emplace_back("win"); }, [] {},
                        [&counts](int count, int max) { counts.emplace_back(count, max); },
                        record("move"), record("returnToPool"), record("move2"), record("ready"));
    EXPECT_EQ(counts, (std::vector<std::pair<int, int>>{{0, 3}}));

    TrainEngine& first = Train(0, 0);
    const std::vector<FreightWagon*> wagons = first.Wagons();
    ASSERT_EQ(wagons.size(), 2u);
    EXPECT_TRUE(LastWagon::IsOn(wagons[1]->Object()));
    ReadyTime(first);
    EXPECT_EQ(calls, (std::vector<std::string>{"ready"}));

    // The second train waits behind the first, not at the head of its trail: refused.
    ASSERT_TRUE(RunUntil([&] { return Spawned(0) == 2 && !Train(0, 1).Follower()->Follow(); }));
    TrainEngine& second = Train(0, 1);
    second.ClickMove();
    EXPECT_FALSE(second.Follower()->Follow());
    EXPECT_EQ(second.Outline()->OutlineColor(), TrainEngine::kRefusalColor);

    const int trainsQueued = entry->TrainPool()->Count();
    const int wagonsQueued = entry->WagonPool()->Count();
    first.ClickMove();
    EXPECT_TRUE(first.Follower()->Follow());
    EXPECT_EQ(sound.Count(SoundType::TrainStart), 1);
    ASSERT_TRUE(RunUntil([&] { return !first.Object().ActiveSelf(); }));
    EXPECT_EQ(entry->TrainPool()->Count(), trainsQueued + 1);
    EXPECT_EQ(entry->WagonPool()->Count(), wagonsQueued + 2);
    const engine::Vec3 parked = entry->TrainPoolData.container->Position();
    EXPECT_LT((first.GetTransform().Position() - parked).Length(), 1e-4f);
    for (FreightWagon* wagon : wagons) {
        EXPECT_FALSE(wagon->Object().ActiveSelf());
        EXPECT_FALSE(LastWagon::IsOn(wagon->Object()));
    }
    EXPECT_TRUE(Handler().MovedTrains().empty());
    EXPECT_EQ(Handler().TrainCountInLevel(), 1);

    ReadyTime(second);
    second.ClickMove();
    ASSERT_TRUE(RunUntil([&] { return !calls.empty() && calls.back() == "win"; }));
    EXPECT_EQ(calls, (std::vector<std::string>{"ready", "move", "returnToPool", "move2", "win"}));
    EXPECT_TRUE(Whole(*entry->TrainPool()));
    EXPECT_TRUE(Whole(*entry->WagonPool()));
}

// Trail 0's ready node stands just short of the origin, where the pools keep their copies: the
// train waiting there has the origin in its front trigger while trail 1's trains are woken from
// the pools, run and go back to them.
TEST_F(TrainHandlerTest, ATrainWaitingAtTheOriginStartsOnlyWhenTapped) {
    Start("Origin", {.trails = 2, .shiftY = -17}, {1, 4}, 2);
    TrainEngine& waiting = Train(0, 0);
    ReadyTime(waiting);
    ASSERT_LT(waiting.GetTransform().Position().Length(), 1.5f);
    int wins = 0;
    Handler().OnGameWin.Subscribe([&] { ++wins; });
    bool startedUntapped = false;
    const bool trailServed = RunUntil(
        [&] {
            startedUntapped = startedUntapped || waiting.Follower()->Follow();
            for (TrainEngine* train : std::vector<TrainEngine*>(Handler().ActiveEngines())) {
                if (train != &waiting && !train->Follower()->Follow()) {
                    train->ClickMove();
                }
            }
            return Handler().TrainCountInLevel() == 1;
        },
        120);
    ASSERT_TRUE(trailServed);
    EXPECT_FALSE(startedUntapped);
    Run(1);
    EXPECT_FALSE(waiting.Follower()->Follow());
    waiting.ClickMove();
    EXPECT_TRUE(waiting.Follower()->Follow());
    ASSERT_TRUE(RunUntil([&] { return wins > 0; }));
}

// The feeder stands so close to the end of the path that the train is served while its box is
// still in the air: the box goes back to its pool and lands on no wagon.
TEST_F(TrainHandlerTest, ABoxStillInTheAirWhenItsTrainIsServedGoesBackToItsPool) {
    Start("Short", {.feeder = true, .feederY = 23.5f}, {1});
    TrainEngine& train = Train(0, 0);
    const std::vector<FreightWagon*> wagons = train.Wagons();
    ReadyTime(train);
    train.ClickMove();
    std::vector<Box*> boxes;
    ASSERT_TRUE(RunUntil([&] {
        boxes.clear();
        entry->BoxPoolData.container->Owner().GetComponentsInChildren(boxes);
        return !boxes.empty() && boxes.front()->isJumping;
    }));
    Box& flying = *boxes.front();
    // The train stops at the end of its path just before it is served.
    bool inTheAirAtTheEnd = false;
    bus.Subscribe<TrainStoppedEvent>(
        [&](const TrainStoppedEvent&) { inTheAirAtTheEnd = flying.isJumping; });
    ASSERT_TRUE(RunUntil([&] { return !train.Object().ActiveSelf(); }));
    ASSERT_TRUE(inTheAirAtTheEnd) << "the train must be served before the box lands";
    Run(1);
    EXPECT_EQ(harness.PoolsFault(), std::nullopt);
    EXPECT_TRUE(PooledCopies::BoxIsAsNew(flying));
    for (const FreightWagon* wagon : wagons) {
        EXPECT_TRUE(PooledCopies::WagonIsAsNew(*wagon));
    }
    EXPECT_EQ(sound.Count(SoundType::BoxPick), 0);
    EXPECT_EQ(sound.Count(SoundType::TrainComplete), 0);
}

TEST_F(TrainHandlerTest, TheMovingLimitRefusesWithTheRedFlashUntilATrainStops) {
    Start("Four", {.trails = 4, .stopPoints = true}, {1, 1, 1, 1});
    std::vector<std::pair<int, int>> counts;
    entry->AddListeners([] {}, [] {}, [&counts](int c, int m) { counts.emplace_back(c, m); }, {},
                        {}, {}, {});
    ASSERT_TRUE(RunUntil([&] { return Handler().ActiveEngines().size() == 4; }));
    Step();
    std::vector<TrainEngine*> trains = Handler().ActiveEngines();
    for (TrainEngine* train : trains) {
        train->ClickMove();
    }
    TrainEngine& fourth = *trains[3];
    EXPECT_EQ(Handler().CountTrains(), 3);
    EXPECT_EQ(counts.back(), std::make_pair(3, 3));
    EXPECT_FALSE(fourth.Follower()->Follow());
    EXPECT_EQ(fourth.Outline()->OutlineColor(), TrainEngine::kRefusalColor);
    EXPECT_EQ(Handler().MovedTrains().size(), 3u);
    // The flash fades back to grey.
    Run(0.6f);
    EXPECT_EQ(fourth.Outline()->OutlineColor(), TrainEngine::kBaseOutlineColor);

    int stops = 0;
    bus.Subscribe<TrainStoppedEvent>([&stops](const TrainStoppedEvent&) { ++stops; });
    ASSERT_TRUE(RunUntil([&] { return stops > 0; }));
    EXPECT_LT(Handler().CountTrains(), 3);
    fourth.ClickMove();
    EXPECT_TRUE(fourth.Follower()->Follow());

    entry->AddMaxCountTruckMoved(3);
    EXPECT_EQ(counts.back().second, 6);
    EXPECT_EQ(Handler().MaxCountTrains(), 6);
}

TEST_F(TrainHandlerTest, StoppingTheSpawnEndsAPendingRequestWithTheWarning) {
    Start("One", {}, {3});
    Run(0.6f);
    ASSERT_EQ(Spawned(0), 1u);
    entry->StopLevel();
    Run(1);
    EXPECT_EQ(Spawned(0), 1u);
    EXPECT_NE(std::find(warnings.begin(), warnings.end(),
                        "[Task canceled] Exit spawn A task was canceled."),
              warnings.end());
    // A replacement asked for after the stop ends the same way.
    ReadyTime(Train(0, 0));
    Run(1.5f);
    EXPECT_EQ(Spawned(0), 1u);
}

TEST_F(TrainHandlerTest, MoveTrainsRestartsTheStartedTrainsThatAreNotListed) {
    Start("Two", {.trails = 2, .stopPoints = true}, {1, 1});
    ASSERT_TRUE(RunUntil([&] { return Handler().ActiveEngines().size() == 2; }));
    Step();
    TrainEngine& left = Train(0, 0);
    TrainEngine& right = Train(1, 0);
    left.ClickMove();
    right.ClickMove();
    Step();
    entry->StopTrains();
    EXPECT_FALSE(left.Follower()->Follow());
    EXPECT_FALSE(right.Follower()->Follow());
    entry->MoveTrains({&left});
    EXPECT_FALSE(left.Follower()->Follow());
    EXPECT_TRUE(right.Follower()->Follow());
}

}  // namespace
}  // namespace game
