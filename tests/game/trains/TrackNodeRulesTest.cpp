// Track node markers, trains queueing behind each other, parking triggers and the exit gate.
#include <gtest/gtest.h>

#include "engine/fx/MeshRenderer.h"
#include "engine/fx/OutlineEffect.h"
#include "engine/physics/Collider.h"
#include "game/trains/BackStepAnimator.h"
#include "game/trains/EndNode.h"
#include "game/trains/EndNodePath.h"
#include "game/trains/ParkingTrainTrigger.h"
#include "game/trains/StartStopNode.h"
#include "game/trains/StopPointNode.h"
#include "game/trains/TrainCollisionHandler.h"
#include "game/trains/TrainLifecycleManager.h"
#include "tests/support/TrainWorld.h"

namespace game {
namespace {

using engine::Bridge;

// Runs trains over marked points, triggers and crossings in a simulated world, stepping until a
// condition holds or the time limit passes. Results are read from three places: the follower,
// which tells whether a train is rolling and on which path; the shared `log`, whose entries keep
// the order of the reports; and the colliders, which tell who touches whom. The derived fixtures
// add an exit switch or a second train to the same straight trail, while the crossing has two
// tracks of its own.
class TrackNodeRulesTest : public TrainWorld {
protected:
    // A straight trail 60 long up the y axis, a point every 2 units.
    engine::SplinePath& trail = Straight("trail", 0, 0, 60);

    // Gives the train one box per wagon, which leaves it without free slots and saves the tests
    // from running a feeder.
    void Fill(TrainEngine& train) {
        std::vector<Box*> boxes;
        for (std::size_t i = 0; i < train.Wagons().size(); ++i) {
            boxes.push_back(&LooseBox(red));
        }
        train.Cargo().OccupyWagonsSlot(boxes);
    }
    // Looks only on the part's own object and dereferences the result, so the part must carry a
    // collider there.
    engine::Collider& ColliderOf(const engine::SceneBehaviour& part) {
        return *part.Object().GetComponent<engine::Collider>();
    }
};

TEST_F(TrackNodeRulesTest, ReadyPointReportsBeforeASilentStop) {
    // Point 5 on a trail with a point every 2 units lies at y 10, which is where the train is
    // expected to stand.
    MarkedNode<StartStopNode>("ready", trail, 5);
    TrainEngine& train = Spawn(trail, red, 2);
    ASSERT_TRUE(RunUntil([&] { return !train.Follower()->Follow(); }));
    // Comparing the whole log also proves that no "stopped" entry was added: this node halts the
    // train without that report.
    EXPECT_EQ(log, (std::vector<std::string>{"ready:" + Name(&train)}));
    EXPECT_TRUE(train.CanBeInteracted());
    EXPECT_NEAR(train.GetTransform().Position().y, 10.0f, 0.2f);
}

TEST_F(TrackNodeRulesTest, StopPointStopsWithOneReportAndMakesTheTrainTappable) {
    MarkedNode<StopPointNode>("stop", trail, 5);
    TrainEngine& train = Spawn(trail, red, 2);
    ASSERT_TRUE(RunUntil([&] { return !train.Follower()->Follow(); }));
    EXPECT_EQ(log, (std::vector<std::string>{"stopped"}));
    EXPECT_TRUE(train.CanBeInteracted());
}

TEST_F(TrackNodeRulesTest, EndOfPathStopsReportsTheEndAndPlaysTheFinish) {
    engine::TrackNode& end = MarkedNode<EndNodePath>("end", trail, 5);
    // A switch onto another path sits on the same node, so the path check at the end shows that
    // the train stops here instead of being carried over.
    end.Object().AddComponent<engine::JunctionSwitch>().bridges.push_back(
        {true, 0, Bridge::Direction::Backward, 1, Bridge::Direction::Forward});
    end.AddConnection(Straight("elsewhere", 5, 10, 30), 0);
    TrainEngine& train = Spawn(trail, red, 2);
    ASSERT_TRUE(RunUntil([&] { return !train.Follower()->Follow(); }));
    // The order matters: the stop is reported first, then the end of the path with the train's
    // name.
    EXPECT_EQ(log, (std::vector<std::string>{"stopped", "end:" + Name(&train)}));
    EXPECT_EQ(sound.Count(SoundType::TrainFinish), 1);
    EXPECT_EQ(train.Follower()->Path(), &trail);
}

// The exit decision: a switch from the trail onto an exit path that branches off at y 10.
class ExitDecisionTest : public TrackNodeRulesTest {
protected:
    // The body runs after the members are built, so `exit` and `decision` already exist; the exit
    // path begins at y 10, the height of the decision node.
    ExitDecisionTest() {
        decision.AddConnection(exit, 0);
        decision.Object().AddComponent<engine::JunctionSwitch>().bridges.push_back(
            {true, 0, Bridge::Direction::Backward, 1, Bridge::Direction::Forward});
    }
    engine::SplinePath& exit = Path("exit", {{0, 10, 0}, {10, 10, 0}, {20, 10, 0}});
    engine::TrackNode& decision = MarkedNode<EndNode>("decision", trail, 5);
};

TEST_F(ExitDecisionTest, AVipTrainWithFreeWagonsTurnsNormalAndStaysOnItsPath) {
    TrainEngine& train = Spawn(trail, red, 2);
    train.SetBonusType(BonusType::Vip);
    // Waiting for y 12 takes the train past the node at y 10, so the decision has been made when
    // the checks run.
    ASSERT_TRUE(RunUntil([&] { return train.GetTransform().Position().y > 12; }, 5));
    EXPECT_EQ(train.BonusType(), BonusType::Normal);
    // Losing the bonus also has to restore the looks: the colour's own material and the base
    // outline.
    EXPECT_EQ(train.EngineMeshRenderer()->MaterialAt(0), red.ColorMaterial);
    EXPECT_EQ(train.Outline()->OutlineColor(), TrainEngine::kBaseOutlineColor);
    EXPECT_EQ(train.Follower()->Path(), &trail);
    EXPECT_TRUE(std::find(log.begin(), log.end(), "openBackStep") == log.end());
}

TEST_F(ExitDecisionTest, AFullTrainOpensTheExitAndTakesTheSwitch) {
    TrainEngine& train = Spawn(trail, red, 2);
    Fill(train);
    ASSERT_FALSE(train.HasAvailableWagonsSlots());
    // Filled wagons are the difference from the test before: the same node now sends the train
    // onto `exit`, and the gate request is logged exactly once.
    ASSERT_TRUE(RunUntil([&] { return train.Follower()->Path() == &exit; }, 5));
    EXPECT_EQ(std::count(log.begin(), log.end(), "openBackStep"), 1);
}

// A train stopped ahead on the trail, and one rolling up behind it.
class QueueTest : public TrackNodeRulesTest {
protected:
    QueueTest() {
        // Without this step the wagons are not yet in place behind the stopped engine, and the
        // train behind would have nothing correct to run up to.
        Step();  // places the wagons of the train ahead
        ahead.Stop(true);
    }
    // Spawned first and further along the trail, so the second train comes up from behind.
    TrainEngine& ahead = Spawn(trail, red, 2, 0.3f);
    TrainEngine& behind = Spawn(trail, blue, 2);
};

TEST_F(QueueTest, ATrainStopsBehindTheLastWagonAndMovesOneFrameAfterItHasLeft) {
    // The contact that matters is between the rear train's collision handler, a part with a
    // collider of its own, and the last wagon ahead.
    engine::Collider& trigger = ColliderOf(*behind.CollisionHandler());
    engine::Collider& lastWagon = ColliderOf(*ahead.Wagons().back());
    ASSERT_TRUE(RunUntil([&] { return !behind.Follower()->Follow(); }, 5));
    EXPECT_TRUE(physics.AreTouching(trigger, lastWagon));
    // Waiting in a queue is not reported as a stop, unlike halting at a stop point.
    EXPECT_EQ(std::count(log.begin(), log.end(), "stopped"), 0);
    const float stoppedAt = behind.GetTransform().Position().y;
    Run(1);
    EXPECT_FLOAT_EQ(behind.GetTransform().Position().y, stoppedAt);

    ahead.Move();
    ASSERT_TRUE(RunUntil([&] { return !physics.AreTouching(trigger, lastWagon); }, 5));
    // The contact has ended in this step, yet the train still stands; it is released in the
    // following one.
    EXPECT_FALSE(behind.Follower()->Follow());
    Step();
    EXPECT_TRUE(behind.Follower()->Follow());
    // The two trains now keep their distance, the one behind rolling on.
    Run(1);
    // Covering more than 5 units in a second rules out a train that keeps stopping and starting
    // behind the other.
    EXPECT_GT(behind.GetTransform().Position().y, stoppedAt + 5);
}

TEST_F(QueueTest, ATrainOnTheWaitingPathPassesOtherTrainsWagons) {
    // Set before the first contact; the same stopped wagons that hold the train in the queue test
    // no longer do.
    behind.MarkOnWaitingPath();
    ASSERT_TRUE(RunUntil([&] { return behind.GetTransform().Position().y > 20; }, 6));
    EXPECT_TRUE(behind.Follower()->Follow());
}

TEST_F(TrackNodeRulesTest, ParkingTriggerHoldsEveryEngineInsideIt) {
    engine::SceneObject& parking = Scene().CreateObject("parking");
    parking.GetTransform().SetPosition({0, 20, 0});
    auto& volume = parking.AddComponent<engine::Collider>(physics);
    volume.SetBox({3, 1});
    volume.SetTrigger(true);
    parking.AddComponent<ParkingTrainTrigger>();
    TrainEngine& train = Spawn(trail, red, 1);
    ASSERT_TRUE(RunUntil([&] { return !train.Follower()->Follow(); }, 6));
    // The engine halts at about y 18.7, short of the volume's centre at 20, because touching the
    // trigger is enough.
    EXPECT_NEAR(train.GetTransform().Position().y, 20 - 1.3f, 0.2f);
    // A further second shows that the hold lasts while the engine stays inside.
    Run(1);
    EXPECT_FALSE(train.Follower()->Follow());
}

TEST_F(TrackNodeRulesTest, TheExitGateOpensForAnEngineAndClosesBehindTheLastWagon) {
    engine::SceneObject& gateObject = Scene().CreateObject("gate");
    gateObject.GetTransform().SetPosition({0, 30, 0});
    auto& volume = gateObject.AddComponent<engine::Collider>(physics);
    volume.SetBox({3, 1});
    volume.SetTrigger(true);
    auto& gate = gateObject.AddComponent<BackStepAnimator>();
    // Three wagons put two between the engine and the last one, so a gate closing on the wrong car
    // would be noticed.
    TrainEngine& train = Spawn(trail, red, 3);
    engine::Collider& engineBody = ColliderOf(train);
    engine::Collider& lastWagon = ColliderOf(*train.Wagons().back());

    ASSERT_TRUE(RunUntil([&] { return gate.IsOpen(); }, 10));
    EXPECT_TRUE(physics.AreTouching(volume, engineBody));
    EXPECT_TRUE(gate.OpenAnim.Playing());
    // Opening also pauses the closing animation, so the two do not play against each other.
    EXPECT_EQ(gate.CloseAnim.Pauses(), 1);
    // The engine and the wagons ahead of the last one leave without closing it.
    ASSERT_TRUE(RunUntil([&] { return physics.AreTouching(volume, lastWagon); }, 5));
    EXPECT_TRUE(gate.IsOpen());
    // Only the last wagon's exit counts: the gate is already closed in the step where that contact
    // ends.
    ASSERT_TRUE(RunUntil([&] { return !physics.AreTouching(volume, lastWagon); }, 5));
    EXPECT_FALSE(gate.IsOpen());
    EXPECT_TRUE(gate.CloseAnim.Playing());
    EXPECT_FALSE(gate.OpenAnim.Playing());
}

// Two tracks that cross at (0, 13); trains set off on both at once reach the crossing together,
// each engine in the other's way.
class CrossingTest : public TrainWorld {
protected:
    // The tracks mirror each other about x 0, so equal start values put both engines at the same
    // distance from the crossing.
    engine::SplinePath& left = Path("left", {{-10, 3, 0}, {0, 13, 0}, {10, 23, 0}});
    engine::SplinePath& right = Path("right", {{10, 3, 0}, {0, 13, 0}, {-10, 23, 0}});
};

TEST_F(CrossingTest, TheOlderOfTwoEnginesMeetingAtACrossingGoesFirstAndNeitherRunsThrough) {
    TrainEngine& older = Spawn(left, red, 2, 0.1f);
    TrainEngine& younger = Spawn(right, blue, 2, 0.1f);
    // Right of way is expected to follow the index, so the test first makes sure that spawn order
    // gave the older train the lower one.
    ASSERT_LT(older.Index(), younger.Index());
    // Lists the engine and its wagons, so that the distance is checked for whole trains and not
    // only for the engines.
    const auto cars = [](const TrainEngine& train) {
        std::vector<const engine::SceneObject*> found{&train.Object()};
        for (const FreightWagon* wagon : train.Wagons()) {
            found.push_back(&wagon->Object());
        }
        return found;
    };
    // Starts well above the gaps possible on tracks 20 units wide and high, so the first
    // measurement replaces it.
    float closest = 100;
    bool youngerWaited = false;
    // Serves as both stop condition and observer: the closest approach happens midway and could
    // not be seen after the run. With two wagons each, 3 by 3 cars give 9 pairs per call.
    const auto watch = [&] {
        for (const engine::SceneObject* a : cars(older)) {
            for (const engine::SceneObject* b : cars(younger)) {
                const engine::Vec3 gap =
                    a->GetTransform().Position() - b->GetTransform().Position();
                closest = std::min(closest, gap.Length());
            }
        }
        // Once true it stays true. The older train must be rolling at that moment, so a deadlock
        // with both standing does not count as waiting.
        youngerWaited =
            youngerWaited || (!younger.Follower()->Follow() && older.Follower()->Follow());
        return younger.GetTransform().Position().y > 20;
    };
    // Wagons not yet placed would give false distances, so they are positioned before the watching
    // starts.
    Step();  // places the wagons
    ASSERT_TRUE(RunUntil(watch, 10)) << "the younger train never got across";
    EXPECT_TRUE(youngerWaited);
    // The run ends as the younger passes y 20, beyond the crossing at y 13; the older must be past
    // that height by then.
    EXPECT_GT(older.GetTransform().Position().y, 20) << "the older train crossed first";
    EXPECT_GE(closest, 1.0f) << "the trains ran through one another";
}

}  // namespace
}  // namespace game
