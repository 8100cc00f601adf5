// Waiting path: places, the loss on overflow, the extra place, lanes and the continue.
#include <gtest/gtest.h>

#include "game/core/LevelParameters.h"
#include "game/trains/AddWaitingPathObj.h"
#include "game/trains/EndNode.h"
#include "game/trains/StopPointNode.h"
#include "game/trains/WaitingPath.h"
#include "game/trains/WaitingPathController.h"
#include "tests/support/TrainWorld.h"

namespace game {
namespace {

using engine::Bridge;

// Checks a waiting path's place keeping first by direct calls, then with trains that ride real
// lanes. The direct tests pass standing engines to the controller's EnterWaitingPath and
// ExitWaitingPath and read back places, the train list and the loss counter that the fixture hooks
// to OnGameOver. WaitingLanesTest lays a line, five lanes and a return path around the same
// controller, so entry and exit nodes make those calls while a train rides. The fixture sets the
// level and wires the extra place before Clear, because Clear decides from them whether that place
// is offered.
class WaitingPathTest : public TrainWorld {
protected:
    WaitingPathTest() {
        // Level 3 is the lowest level at which the extra place is offered, so each test here can
        // take it unless it sets another level.
        LevelParameters::SetLevelNumber(3);
        extra.SetParts(&controller, &hidden, &dashed);
        controller.addWaitingPathObj = &extra;
        controller.OnGameOver.Subscribe([this] { ++losses; });
        controller.Clear();
    }
    // An engine set on no path: enough where a test only needs somebody to hold a place.
    TrainEngine& Parked() { return engines.GetElement(); }

    // Members are initialised in the order they are declared, so the map must stay above the
    // objects created as its children.
    engine::SceneObject& map = Scene().CreateObject("map");
    WaitingPathController& controller = map.AddComponent<WaitingPathController>();
    engine::SceneObject& hidden = Scene().CreateObject("extraLane", &map);
    engine::SceneObject& dashed = Scene().CreateObject("extraDashed", &map);
    AddWaitingPathObj& extra =
        Scene().CreateObject("extraPlace", &map).AddComponent<AddWaitingPathObj>();
    // Counts each OnGameOver, so a loss raised twice shows as 2 and not merely as "lost".
    int losses = 0;
};

TEST_F(WaitingPathTest, FourPlacesInOrderThenTheFifthArrivalLosesOnce) {
    std::vector<TrainEngine*> trains;
    for (int i = 0; i < 4; ++i) {
        trains.push_back(&Parked());
        EXPECT_EQ(controller.EnterWaitingPath(*trains.back()), i);
    }
    // The fifth train is spawned on a track because the test asks its follower whether it still
    // moves. The log is emptied afterwards, so that it holds only what the overflow writes.
    TrainEngine& late = Spawn(Straight("trail", 0, 0, 60), red, 1);
    log.clear();
    // An overflow arrival also gets 0, the same answer as the holder of place 0, so the loss and
    // OverflowTrain are what tell the two apart.
    EXPECT_EQ(controller.EnterWaitingPath(late), 0);
    EXPECT_EQ(losses, 1);
    EXPECT_EQ(controller.OverflowTrain, &late);
    EXPECT_FALSE(late.Follower()->Follow());
    EXPECT_TRUE(log.empty());
    // The overflow train is not added to the list: it still equals the four that hold places.
    EXPECT_EQ(controller.Trains(), trains);
}

TEST_F(WaitingPathTest, TheExtraPlaceTakesAFifthTrain) {
    for (int i = 0; i < 4; ++i) {
        controller.EnterWaitingPath(Parked());
    }
    // Taking the offer swaps the looks: the offer and its dashed outline go, the hidden lane
    // appears, and index 4 becomes a fifth place instead of a loss.
    extra.ActivateWaitingPath();
    EXPECT_FALSE(extra.Object().ActiveSelf());
    EXPECT_TRUE(hidden.ActiveSelf());
    EXPECT_FALSE(dashed.ActiveSelf());
    EXPECT_EQ(controller.EnterWaitingPath(Parked()), 4);
    EXPECT_EQ(losses, 0);
}

TEST_F(WaitingPathTest, ALeavingTrainFreesItsOwnPlaceForTheNextArrival) {
    std::vector<TrainEngine*> trains;
    for (int i = 0; i < 4; ++i) {
        trains.push_back(&Parked());
        controller.EnterWaitingPath(*trains.back());
    }
    // Place 2 is freed from the middle, so the next arrival must get 2 again and not a place
    // counted from the number of trains.
    controller.ExitWaitingPath(2, *trains[2]);
    EXPECT_TRUE(controller.IsFree(2));
    EXPECT_FALSE(controller.IsFree(1));
    EXPECT_EQ(controller.Trains().size(), 3u);
    EXPECT_EQ(controller.EnterWaitingPath(Parked()), 2);
}

TEST_F(WaitingPathTest, SwitchJunctionKeepsOnlyTheBridgeOfThePlace) {
    engine::SceneObject& node = Scene().CreateObject("entry");
    auto& junction = node.AddComponent<engine::JunctionSwitch>();
    // Default bridges will do, since only their active flags are read; five cover the four places
    // and the extra one.
    junction.bridges.resize(5);
    auto& entry = node.AddComponent<WaitingPath>();
    entry.junctionSwitch = &junction;
    entry.trainControlGame = &controller;
    entry.SwitchJunction(2, Parked());
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(junction.bridges[k].active, k == 2) << k;
    }
}

TEST_F(WaitingPathTest, TheExtraPlaceIsOfferedFromLevelThreeOn) {
    struct Case {
        int level;
        bool offered;
    };
    for (const Case c : {Case{1, false}, Case{2, false}, Case{3, true}, Case{12, true}}) {
        // The three flags start in the state of a level without the offer. Levels 3 and 12 must
        // therefore flip all of them, while levels 1 and 2 must leave them so.
        extra.Object().SetActive(false);
        hidden.SetActive(true);
        dashed.SetActive(false);
        LevelParameters::SetLevelNumber(c.level);
        controller.Clear();
        // The count stays 4 even where the place is offered, because it is added only once the
        // offer is taken.
        EXPECT_EQ(controller.PlaceCount(), 4);
        EXPECT_EQ(extra.Object().ActiveSelf(), c.offered) << c.level;
        EXPECT_EQ(dashed.ActiveSelf(), c.offered) << c.level;
        EXPECT_EQ(hidden.ActiveSelf(), !c.offered) << c.level;
    }
}

TEST_F(WaitingPathTest, TheOverflowTrainRegisteredAfterAContinueHoldsItsLaneAndFreesIt) {
    std::vector<TrainEngine*> trains;
    for (int i = 0; i < 4; ++i) {
        trains.push_back(&Parked());
        controller.EnterWaitingPath(*trains.back());
    }
    TrainEngine& late = Parked();
    controller.EnterWaitingPath(late);
    ASSERT_EQ(losses, 1);
    // The continue: the lane-0 train leaves, then the overflow train is registered again.
    controller.ExitWaitingPath(0, *trains[0]);
    // Place 0 is free by now, so the former overflow train takes it like any arrival, and the loss
    // count stays at 1.
    EXPECT_EQ(controller.EnterWaitingPath(late), 0);
    EXPECT_EQ(losses, 1);
    EXPECT_FALSE(controller.IsFree(0));
    controller.ExitWaitingPath(0, late);
    EXPECT_TRUE(controller.IsFree(0));
    // A later arrival of the same engine is an ordinary one again.
    EXPECT_EQ(controller.EnterWaitingPath(late), 0);
}

TEST_F(WaitingPathTest, AnOverflowTrainSharingItsPlaceKeepsItUntilBothHaveLeft) {
    std::vector<TrainEngine*> trains;
    for (int i = 0; i < 4; ++i) {
        trains.push_back(&Parked());
        controller.EnterWaitingPath(*trains.back());
    }
    TrainEngine& late = Parked();
    controller.EnterWaitingPath(late);
    // The second entry finds all four places still taken, yet raises no second loss. From here the
    // overflow train shares place 0 with trains[0], so one of them leaving does not free it.
    controller.EnterWaitingPath(late);
    EXPECT_EQ(losses, 1);
    controller.ExitWaitingPath(0, *trains[0]);
    EXPECT_FALSE(controller.IsFree(0));
    controller.ExitWaitingPath(0, late);
    EXPECT_TRUE(controller.IsFree(0));
}

// The main line runs up to the entry node at y 20; lane k leaves it, bends out to x = 3k,
// has its stop point at y 30 and comes back to the exit node at y 38, where the return path
// starts.
class WaitingLanesTest : public WaitingPathTest {
protected:
    WaitingLanesTest() {
        engine::TrackNode& entry = Node("entry", main, 10);
        engine::TrackNode& exit = Scene().CreateObject("exit").AddComponent<engine::TrackNode>();
        auto& entrySwitch = entry.Object().AddComponent<engine::JunctionSwitch>();
        auto& exitSwitch = exit.Object().AddComponent<engine::JunctionSwitch>();
        // Five lanes: the four ordinary places and the extra one, with lane k serving place k.
        for (int k = 0; k < 5; ++k) {
            const float x = 3.0f * static_cast<float>(k);
            engine::SplinePath& lane =
                Path("lane" + std::to_string(k),
                     {{0, 20, 0}, {x, 24, 0}, {x, 30, 0}, {x, 34, 0}, {0, 38, 0}});
            lanes.push_back(&lane);
            // Point 0 is the lane's start at the entry node and point 4 its end at the exit node;
            // the stop marker sits on point 2, at y 30.
            entry.AddConnection(lane, 0);
            exit.AddConnection(lane, 4);
            MarkedNode<StopPointNode>("stop" + std::to_string(k), lane, 2);
            // At the entry the main line is connection 0, so lane k is connection k + 1: place 2
            // is reached by the bridge from 0 to 3.
            entrySwitch.bridges.push_back(
                {true, 0, Bridge::Direction::Backward, k + 1, Bridge::Direction::Forward});
            exitSwitch.bridges.push_back(
                {true, k, Bridge::Direction::Backward, 5, Bridge::Direction::Forward});
        }
        // Connected after the five lanes, which hold 0 to 4 here, so that it becomes the
        // connection 5 named by the exit bridges.
        exit.AddConnection(back, 0);
        auto& entryPath = entry.Object().AddComponent<WaitingPath>();
        entryPath.junctionSwitch = &entrySwitch;
        entryPath.trainControlGame = &controller;
        auto& exitPath = exit.Object().AddComponent<WaitingPath>();
        exitPath.junctionSwitch = &exitSwitch;
        // This flag sets the exit node apart from the entry: a train passing here gives its place
        // back instead of asking for one.
        exitPath.exitWaiting = true;
        exitPath.trainControlGame = &controller;
    }
    engine::SplinePath& main = Straight("main", 0, 0, 20);
    engine::SplinePath& back = Straight("return", 0, 38, 60);
    std::vector<engine::SplinePath*> lanes;
};

TEST_F(WaitingLanesTest, ATrainWithFreeWagonsParksInTheLowestFreeLaneAndLeavesAgain) {
    // Holds place 0, so the arriving train must be sent to lane 1, whose stop point lies at x 3.
    controller.EnterWaitingPath(Parked());
    TrainEngine& train = Spawn(main, blue, 2, 0.5f);
    ASSERT_TRUE(RunUntil([&] { return !train.Follower()->Follow(); }, 10));
    EXPECT_EQ(train.Follower()->Path(), lanes[1]);
    EXPECT_EQ(train.WaitingPathIndex(), 1);
    EXPECT_TRUE(train.IsBuffer());
    EXPECT_TRUE(train.CanBeInteracted());
    EXPECT_NEAR(train.GetTransform().Position().x, 3.0f, 0.05f);
    EXPECT_EQ(std::count(log.begin(), log.end(), "stopped"), 1);
    EXPECT_FALSE(controller.IsFree(1));
    EXPECT_EQ(controller.Trains().back(), &train);

    train.Move();
    ASSERT_TRUE(RunUntil([&] { return train.Follower()->Path() == &back; }, 10));
    EXPECT_TRUE(controller.IsFree(1));
    EXPECT_EQ(controller.Trains().size(), 1u);
    // The wagons trail the engine, so they need more time to reach the return path after it has.
    Run(1.5f);
    for (FreightWagon* wagon : train.Wagons()) {
        EXPECT_EQ(wagon->tracer->Path(), &back);
    }
}

TEST_F(WaitingLanesTest, AnArrivalWithEveryPlaceTakenStopsAndEndsTheLevel) {
    for (int i = 0; i < 4; ++i) {
        controller.EnterWaitingPath(Parked());
    }
    TrainEngine& train = Spawn(main, blue, 2, 0.5f);
    ASSERT_TRUE(RunUntil([&] { return !train.Follower()->Follow(); }, 10));
    EXPECT_EQ(losses, 1);
    EXPECT_EQ(controller.OverflowTrain, &train);
    EXPECT_EQ(train.Follower()->Path(), lanes[0]);
    // One more second shows that standing in the lane as the overflow train does not raise the
    // loss again.
    Run(1);
    EXPECT_EQ(losses, 1);
}

}  // namespace
}  // namespace game
