// Whole situations of play on the shipped maps, through the game harness on the virtual clock:
// losing on a full waiting path (also after restarts), the bought fifth place, the exit gate,
// trains meeting at junctions, and a level cleared while its trains move.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/core/ConstantValues.h"
#include "game/trains/AddWaitingPathObj.h"
#include "game/trains/BackStepAnimator.h"
#include "game/trains/BonusType.h"
#include "game/trains/WaitingPathController.h"
#include "tests/support/RealLevelWorld.h"

namespace game {
namespace {

using Kind = HarnessEvent::Kind;

class LevelScenarioTest : public RealLevelWorld {
protected:
    bool Parked(const TrainEngine* train) const {
        return train && train->IsBuffer() && !train->Follower()->Follow();
    }

    // Every car (engine or wagon) of the trains in play, with the train it belongs to.
    struct Car {
        const TrainEngine* Train;
        engine::Vec3 At;
    };
    std::vector<Car> CarsInPlay() const {
        std::vector<Car> cars;
        for (const TrainEngine* train : harness.Handler().ActiveEngines()) {
            if (!train->Object().ActiveSelf()) {
                continue;
            }
            cars.push_back({train, train->GetTransform().Position()});
            for (const FreightWagon* wagon : train->Wagons()) {
                cars.push_back({train, wagon->GetTransform().Position()});
            }
        }
        return cars;
    }
};

TEST_F(LevelScenarioTest, TheFifthArrivalEndsTheLevelOnceAlsoAfterThreeRestarts) {
    // The red boxes wait behind blue ones that no train takes.
    WriteLevelOfColours(1, "Level1", {{"Red", "Red", "Red", "Red", "Red"}},
                        {{"Blue", "Red", "Red", "Red"}, {"Blue", "Red", "Red"}}, 3);
    Enter(1);
    for (int round = 1; round <= 4; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        if (round > 1) {
            std::string refusal;
            ASSERT_TRUE(harness.Restart(&refusal)) << refusal;
        }
        for (std::size_t k = 0; k < 5; ++k) {
            ASSERT_TRUE(harness.TapWhenReady(0, k, 60)) << "train " << k;
        }
        ASSERT_TRUE(RunUntil([&] { return harness.Count(Kind::GameOver) == round; }, 60));
        Run(5);
        EXPECT_EQ(harness.Count(Kind::GameOver), round);
        EXPECT_EQ(harness.Waiting().OverflowTrain, harness.Train(0, 4));
        for (std::size_t k = 0; k < 4; ++k) {
            EXPECT_TRUE(Parked(harness.Train(0, k))) << "train " << k;
            EXPECT_EQ(harness.Train(0, k)->WaitingPathIndex(), static_cast<int>(k));
        }
        EXPECT_EQ(harness.Count(Kind::Win), 0);
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Trains of three wagons, the longest of the first levels, park clear of the waiting path's
// entry: every later train still reaches its lane, and the fifth still ends the level.
TEST_F(LevelScenarioTest, LongTrainsParkClearOfTheEntryOnEveryMap) {
    for (int level : {1, 2, 3}) {
        SCOPED_TRACE("level " + std::to_string(level));
        const std::string map = "Level" + std::to_string(level);
        Colours blueFirst(9, "Red");
        blueFirst.front() = "Blue";
        WriteLevelOfColours(level, map, {{"Red", "Red", "Red", "Red", "Red"}},
                            {blueFirst, blueFirst, blueFirst}, 3, 3);
        std::string refusal;
        ASSERT_TRUE(harness.Enter(level, &refusal)) << refusal;
        const int lost = harness.Count(Kind::GameOver);
        for (std::size_t k = 0; k < 5; ++k) {
            ASSERT_TRUE(harness.TapWhenReady(0, k, 60)) << "train " << k << " stuck behind";
        }
        ASSERT_TRUE(RunUntil([&] { return harness.Count(Kind::GameOver) > lost; }, 60))
            << "a train never reached the waiting path";
        for (std::size_t k = 0; k < 4; ++k) {
            EXPECT_TRUE(Parked(harness.Train(0, k))) << "train " << k;
        }
        harness.Entry().ClearLevel();
    }
}

TEST_F(LevelScenarioTest, TheBoughtFifthPlaceOnLevel3sMapTakesAFifthTrain) {
    WriteLevelOfColours(3, "Level3", {{"Red", "Red", "Red"}, {"Red", "Red", "Red"}},
                        {{"Blue", "Red", "Red"}, {"Blue", "Red", "Red"}, {"Blue", "Red", "Red"}},
                        2);
    Enter(3);
    AddWaitingPathObj* extra = harness.Waiting().addWaitingPathObj;
    ASSERT_NE(extra, nullptr);
    EXPECT_TRUE(extra->Object().ActiveSelf()) << "the place is offered from level 3 on";
    EXPECT_TRUE(extra->BackDashed()->ActiveSelf());
    EXPECT_FALSE(extra->BackHidden()->ActiveSelf());

    extra->ActivateWaitingPath();
    EXPECT_EQ(harness.Waiting().PlaceCount(), 5);
    EXPECT_FALSE(extra->Object().ActiveSelf());
    EXPECT_TRUE(extra->BackHidden()->ActiveSelf());
    EXPECT_FALSE(extra->BackDashed()->ActiveSelf());

    const std::pair<std::size_t, std::size_t> order[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}};
    for (auto [trail, index] : order) {
        ASSERT_TRUE(harness.TapWhenReady(trail, index, 60)) << trail << "." << index;
    }
    TrainEngine* fifth = harness.Train(0, 2);
    ASSERT_TRUE(RunUntil([&] { return Parked(fifth); }, 60));
    EXPECT_EQ(fifth->WaitingPathIndex(), 4);
    EXPECT_EQ(fifth->Follower()->Path()->Object().Name(), "Lane4");
    EXPECT_EQ(harness.Count(Kind::GameOver), 0);

    ASSERT_TRUE(harness.TapWhenReady(1, 2, 60));
    ASSERT_TRUE(RunUntil([&] { return harness.Count(Kind::GameOver) == 1; }, 60));
}

// A train made VIP (the booster's doing) takes its colour from behind boxes of another colour,
// which a normal train never does; past the exit decision it is a normal train again.
TEST_F(LevelScenarioTest, AVipTrainTakesItsBoxesFromBehindAnotherColour) {
    WriteLevelOfColours(1, "Level1", {{"Red"}}, {{"Blue", "Red"}, {"Blue"}}, 3);
    Enter(1);
    ASSERT_TRUE(RunUntil([&] {
        const TrainEngine* train = harness.Train(0, 0);
        return train && harness.IsTappable(*train);
    }));
    TrainEngine& red = *harness.Train(0, 0);
    red.SetBonusType(BonusType::Vip);
    harness.Tap(red);
    ASSERT_TRUE(RunUntil([&] { return harness.Count(Kind::Win) == 1; }, 30));
    EXPECT_EQ(harness.Count(Kind::OpenBackStep), 1) << "it left full through the exit";
    EXPECT_EQ(red.BonusType(), BonusType::Normal);
    EXPECT_EQ(harness.Count(Kind::GameOver), 0);
}

TEST_F(LevelScenarioTest, TheExitGateOpensForEachTrainAndClosesBehindItsLastWagon) {
    Enter(1);
    BackStepAnimator* gate = harness.Map().BackStepAnimator;
    ASSERT_NE(gate, nullptr);
    engine::SceneObject* bar = gate->Object().Find("Bar");
    ASSERT_NE(bar, nullptr);
    int openings = 0;
    float widest = 0;
    bool wasOpen = false;
    const auto watch = [&] {
        if (gate->IsOpen() && !wasOpen) {
            ++openings;
        }
        wasOpen = gate->IsOpen();
        widest = std::max(widest, bar->GetTransform().LocalRotation());
        return harness.Count(Kind::Win) > 0;
    };
    ASSERT_TRUE(harness.TapWhenReady(0, 0));
    ASSERT_TRUE(RunUntil([&] { return watch() || harness.Count(Kind::EndPath) == 1; }, 60));
    EXPECT_FALSE(gate->IsOpen()) << "closed behind the first train";
    EXPECT_GT(widest, 80.0f);
    ASSERT_TRUE(harness.TapWhenReady(0, 1));
    ASSERT_TRUE(RunUntil(watch, 60));
    Run(1);
    EXPECT_EQ(openings, 2);
    EXPECT_EQ(harness.Count(Kind::OpenBackStep), 2);
    EXPECT_FALSE(gate->IsOpen());
    EXPECT_NEAR(bar->GetTransform().LocalRotation(), 0.0f, 0.5f);
}

// Trains from both trails sent at once meet where the trails join the main line and where the
// return path rejoins it: they queue, never run through one another, and are all served.
TEST_F(LevelScenarioTest, TrainsMeetingAtLevel3sJunctionsQueueWithoutOverlapping) {
    Enter(3);
    float closest = std::numeric_limits<float>::max();
    int queued = 0;
    harness.Bus().Subscribe<TrainStoppedEvent>([&](const TrainStoppedEvent&) { ++queued; });
    const auto watch = [&] {
        const std::vector<Car> cars = CarsInPlay();
        for (std::size_t i = 0; i < cars.size(); ++i) {
            for (std::size_t j = i + 1; j < cars.size(); ++j) {
                if (cars[i].Train != cars[j].Train && !Parked(cars[i].Train) &&
                    !Parked(cars[j].Train)) {
                    closest = std::min(closest, (cars[i].At - cars[j].At).Length());
                }
            }
        }
        return false;
    };
    // Red from trail 1 and blue from trail 0 reach trail 0's junction together.
    ASSERT_TRUE(harness.TapWhenReady(1, 0));
    ASSERT_TRUE(harness.TapWhenReady(0, 0));
    harness.RunUntil([&] { return watch() || harness.Count(Kind::EndPath) == 2; }, 60);
    ASSERT_EQ(harness.Count(Kind::EndPath), 2);
    for (const char* colour : {"Yellow", "Green", "Red", "Blue"}) {
        ASSERT_TRUE(harness.TapWhenReady(colour, 60)) << colour;
    }
    ASSERT_TRUE(RunUntil([&] { return watch() || harness.Count(Kind::Win) == 1; }, 120));
    EXPECT_EQ(harness.Count(Kind::GameOver), 0);
    EXPECT_GT(queued, 0) << "some train waited behind another";
    EXPECT_GE(closest, 1.0f) << "two trains' cars overlapped";
}

// Every car of every moving train stays its distance behind the one ahead, along the trails,
// through the junctions, round the lanes and onto the exit; on curves the straight distance is
// a little shorter than the one along the track.
TEST_F(LevelScenarioTest, WagonsKeepTheirDistancesThroughoutLevel3) {
    Enter(3);
    float shortest = std::numeric_limits<float>::max();
    float longest = 0;
    const auto watch = [&] {
        for (const TrainEngine* train : harness.Handler().ActiveEngines()) {
            if (!train->Object().ActiveSelf()) {
                continue;
            }
            engine::Vec3 ahead = train->GetTransform().Position();
            float offset = ConstantValues::OffsetFirstWagon;
            for (const FreightWagon* wagon : train->Wagons()) {
                const engine::Vec3 at = wagon->GetTransform().Position();
                const float share = (at - ahead).Length() / offset;

                shortest = std::min(shortest, share);
                longest = std::max(longest, share);
                ahead = at;
                offset = ConstantValues::OffsetWagon;
            }
        }
        return harness.Count(Kind::Win) > 0;
    };
    for (const char* colour : {"Red", "Blue", "Yellow", "Green", "Red", "Blue"}) {
        ASSERT_TRUE(harness.TapWhenReady(colour, 60)) << colour;
        harness.Step();
        watch();
    }
    ASSERT_TRUE(RunUntil(watch, 120));
    EXPECT_LE(longest, 1.001f);
    EXPECT_GE(shortest, 0.75f) << "a car closed up on the one ahead";
}

TEST_F(LevelScenarioTest, ClearingLevel3WhileItsTrainsMoveTakesEverythingBackAndItPlaysAgain) {
    Enter(3);
    ASSERT_TRUE(harness.TapWhenReady(1, 0));
    ASSERT_TRUE(harness.TapWhenReady(0, 0));
    Run(0.5f);
    harness.Entry().ClearLevel();
    const std::size_t told = harness.Events().size();
    Run(3);
    EXPECT_EQ(harness.Events().size(), told) << "a cleared level still publishes";
    EXPECT_EQ(harness.PoolsFault(), std::nullopt);

    std::string refusal;
    ASSERT_TRUE(harness.Restart(&refusal)) << refusal;
    for (const char* colour : {"Red", "Blue", "Yellow", "Green", "Red", "Blue"}) {
        ASSERT_TRUE(harness.PlayUntilServed(colour)) << colour;
    }
    ASSERT_TRUE(RunUntil([&] { return harness.Count(Kind::Win) == 1; }, 30));
    EXPECT_EQ(harness.PoolsFault(), std::nullopt);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace game
