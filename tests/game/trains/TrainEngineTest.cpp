// TrainEngine: requests, stops, outlines, bonus looks, loading and junction switches.
#include <gtest/gtest.h>

#include "engine/fx/MeshRenderer.h"
#include "engine/fx/OutlineEffect.h"
#include "game/trains/StartStopNode.h"
#include "game/trains/TrainLifecycleManager.h"
#include "tests/support/PooledCopies.h"
#include "tests/support/TrainWorld.h"

namespace game {
namespace {

using engine::Bridge;
using engine::PathDirection;

// Base of the train suites here. GoogleTest builds a new fixture for each test, so trains, log and
// sounds do not carry over. Frames pass only through Step, Run and RunUntil, so whatever is
// checked before such a call must have happened inside the method under test.
class TrainEngineTest : public TrainWorld {
protected:
    // The trail runs 60 units up the y axis. Percent is a fraction of that length, so 0.01 stands
    // for 0.6 units.
    engine::SplinePath& trail = Straight("trail", 0, 0, 60);
};

TEST_F(TrainEngineTest, InitPlacesTheTrainAndStartsItRolling) {
    TrainEngine& train = Spawn(trail, red, 3);
    EXPECT_TRUE(train.Follower()->Follow());
    EXPECT_NEAR(train.Follower()->Percent(), 0.01, 1e-9);
    EXPECT_EQ(train.Color(), red.Color);
    EXPECT_EQ(train.WagonsNotYetOccupied(), 3);
    EXPECT_TRUE(train.HasAvailableWagonsSlots());
    EXPECT_FALSE(train.CanBeInteracted());
    EXPECT_EQ(train.EngineMeshRenderer()->MaterialAt(0), red.ColorMaterial);
    EXPECT_EQ(train.LifecycleManager()->TrainColor(), red.Color);
    // The chain is wired both ways: the train lists its wagons and each wagon points back at the
    // train, which is how a tap on a wagon finds it. On a wagon the train's colour goes into
    // material slot 1, on the engine into slot 0.
    for (FreightWagon* wagon : train.Wagons()) {
        EXPECT_EQ(wagon->Train, &train);
        EXPECT_EQ(wagon->WagonRenderer()->MaterialAt(1), red.ColorMaterial);
        EXPECT_TRUE(wagon->MoveAnim.Playing());
    }
    Run(0.5f);
    // A rolling train covers 6 units a second, so half a second adds 3 of the trail's 60 units:
    // 0.01 + 0.05 = 0.06.
    EXPECT_NEAR(train.Follower()->Percent(), 0.01 + 3.0 / 60.0, 1e-3);
}

TEST_F(TrainEngineTest, ConsecutiveTrainsGetConsecutiveIndices) {
    TrainEngine& first = Spawn(trail, red, 1);
    // The second train gets a trail of its own, 10 units to the side, so the two cannot meet.
    TrainEngine& second = Spawn(Straight("other", 10, 0, 60), blue, 1);
    EXPECT_EQ(second.Index(), first.Index() + 1);
}

TEST_F(TrainEngineTest, ClickMoveAsksOnlyWhenStopped) {
    TrainEngine& train = Spawn(trail, red, 2);
    // Drops whatever the spawn logged, so that the log holds only what the taps cause.
    log.clear();
    train.ClickMove();
    EXPECT_TRUE(log.empty());
    // Stop(true) is the silent form, so the request is the only entry expected in the log
    // afterwards.
    train.Stop(true);
    train.ClickMove();
    EXPECT_EQ(log, (std::vector<std::string>{"move:" + Name(&train)}));
    // A tap on a wagon reaches the train the same way.
    log.clear();
    train.Wagons()[1]->Move();
    EXPECT_EQ(log, (std::vector<std::string>{"move:" + Name(&train)}));
}

TEST_F(TrainEngineTest, StopReportsOnlyWhenAskedAndPausesTheWagons) {
    TrainEngine& train = Spawn(trail, red, 2);
    log.clear();
    // The argument silences the report: Stop(true) logs nothing, while Stop(false) below logs
    // "stopped". Both halt the train.
    train.Stop(true);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(train.Follower()->Follow());
    for (FreightWagon* wagon : train.Wagons()) {
        EXPECT_FALSE(wagon->MoveAnim.Playing());
    }
    // Sets the train rolling again, so that the second Stop also acts on a moving train and the
    // two calls differ only in their argument.
    train.Move();
    train.Stop(false);
    EXPECT_EQ(log, (std::vector<std::string>{"stopped"}));
}

TEST_F(TrainEngineTest, MoveOnAMovingTrainChangesNothing) {
    TrainEngine& train = Spawn(trail, red, 2);
    // The waiting-path mark is a probe: a Move that really starts the train clears it, so its
    // survival shows that the call on a rolling train had no effect.
    train.MarkOnWaitingPath();
    const int plays = train.Wagons()[0]->MoveAnim.Plays();
    train.Move();
    EXPECT_EQ(train.Wagons()[0]->MoveAnim.Plays(), plays);
    EXPECT_TRUE(train.IsBuffer());
    train.Stop(true);
    train.Move();
    // From a standstill Move does its full work: the wagon animation is played exactly once more
    // and the waiting-path mark is gone.
    EXPECT_EQ(train.Wagons()[0]->MoveAnim.Plays(), plays + 1);
    EXPECT_FALSE(train.IsBuffer());
}

TEST_F(TrainEngineTest, RefusalFlashesRedAndFadesBackToGrey) {
    TrainEngine& train = Spawn(trail, red, 2);
    Run(3.5f);  // the wagons' own outline tweens have ended
    // The flash is set at once on the engine and all its wagons, so colour and width 3 can be
    // checked before any frame has run.
    train.NotCanMoveEffect();
    EXPECT_EQ(train.Outline()->OutlineColor(), TrainEngine::kRefusalColor);
    EXPECT_FLOAT_EQ(train.Outline()->OutlineWidth(), 3);
    for (FreightWagon* wagon : train.Wagons()) {
        EXPECT_EQ(wagon->WagonOutline->OutlineColor(), TrainEngine::kRefusalColor);
        EXPECT_FLOAT_EQ(wagon->WagonOutline->OutlineWidth(), 3);
    }
    // After 0.3 s the fade must still be under way; the further 0.25 s brings the total to 0.55 s,
    // by which time colour and width are exactly back at their base values.
    Run(0.3f);
    EXPECT_NE(train.Outline()->OutlineColor(), TrainEngine::kBaseOutlineColor);
    Run(0.25f);
    EXPECT_EQ(train.Outline()->OutlineColor(), TrainEngine::kBaseOutlineColor);
    EXPECT_FLOAT_EQ(train.Outline()->OutlineWidth(), 1);
    for (FreightWagon* wagon : train.Wagons()) {
        EXPECT_EQ(wagon->WagonOutline->OutlineColor(), TrainEngine::kBaseOutlineColor);
        EXPECT_FLOAT_EQ(wagon->WagonOutline->OutlineWidth(), 1);
    }
}

TEST_F(TrainEngineTest, VipLookAndBackToNormal) {
    TrainEngine& train = Spawn(trail, red, 2);
    train.SetBonusType(BonusType::Vip);
    EXPECT_EQ(train.BonusType(), BonusType::Vip);
    EXPECT_EQ(train.EngineMeshRenderer()->MaterialAt(0), train.VipMaterial());
    // The VIP material is swapped in at once, but the outline colour is tweened, so it is given
    // 0.35 s and then compared with a tolerance.
    Run(0.35f);
    EXPECT_TRUE(Near(train.Outline()->OutlineColor(), TrainEngine::kVipOutlineColor));
    EXPECT_EQ(train.Outline()->OutlineMode(), engine::OutlineEffect::Mode::OutlineVisible);
    for (FreightWagon* wagon : train.Wagons()) {
        EXPECT_TRUE(Near(wagon->WagonOutline->OutlineColor(), TrainEngine::kVipOutlineColor));
    }
    // The width pulses between 2 and 4 for as long as the look lasts.
    float widest = 0;
    float narrowest = 10;
    for (int i = 0; i < 60; ++i) {
        Step();
        widest = std::max(widest, train.Outline()->OutlineWidth());
        narrowest = std::min(narrowest, train.Outline()->OutlineWidth());
    }
    // The width is sampled once a frame and may miss the exact turning points, hence limits 0.1
    // inside the range of 2 to 4.
    EXPECT_GT(widest, 3.9f);
    EXPECT_LT(narrowest, 2.1f);

    // Going back is immediate for the engine: material, outline colour and width are checked
    // without a frame in between.
    train.SetBonusType(BonusType::Normal);
    EXPECT_EQ(train.EngineMeshRenderer()->MaterialAt(0), red.ColorMaterial);
    EXPECT_EQ(train.Outline()->OutlineColor(), TrainEngine::kBaseOutlineColor);
    EXPECT_FLOAT_EQ(train.Outline()->OutlineWidth(), 1);
    // A pulse or colour tween that outlived the VIP look would move the values again during these
    // 3.5 s, so the second check proves that they have ended and not merely been overwritten.
    Run(3.5f);
    EXPECT_FLOAT_EQ(train.Outline()->OutlineWidth(), 1);
    for (FreightWagon* wagon : train.Wagons()) {
        EXPECT_EQ(wagon->WagonOutline->OutlineColor(), TrainEngine::kBaseOutlineColor);
        EXPECT_FLOAT_EQ(wagon->WagonOutline->OutlineWidth(), 1);
    }
}

using BoxLoadingTest = TrainEngineTest;

TEST_F(BoxLoadingTest, ImmediateLoadFillsFreeWagonsFrontFirstAndSkipsTheRest) {
    TrainEngine& train = Spawn(trail, red, 3);
    // Occupying the front wagon by hand leaves two free slots for three boxes: a goes to wagon 1,
    // b to wagon 2, and c finds no place and stays where it is.
    train.Wagons()[0]->OccupyWagon(&LooseBox(red), nullptr);
    Box& a = LooseBox(red);
    Box& b = LooseBox(red);
    Box& c = LooseBox(red);
    // Without a wait argument the boxes are loaded inside the call itself, so no frame is needed
    // before the checks.
    train.Cargo().OccupyWagonsSlot(std::vector<Box*>{&a, &b, &c});
    EXPECT_TRUE(train.Wagons()[1]->IsOccupied());
    EXPECT_TRUE(train.Wagons()[2]->IsOccupied());
    EXPECT_EQ(train.WagonsNotYetOccupied(), 0);
    EXPECT_TRUE(a.isJumping);
    EXPECT_TRUE(b.isJumping);
    EXPECT_FALSE(c.isJumping);
}

TEST_F(BoxLoadingTest, RoutineLoadsOneBoxPerWaitAndTheTrainCompletesOnce) {
    TrainEngine& train = Spawn(trail, red, 2);
    Box& a = LooseBox(red);
    Box& b = LooseBox(red);
    engine::SceneObject& feeder = Scene().CreateObject("feeder");
    // With a wait argument the call yields a routine, which must be started on a scene object to
    // load anything. The count is still 2 after the start, because the first box comes only after
    // the first wait.
    Scene().Routines().Start(feeder,
                             train.Cargo().OccupyWagonsSlot(std::vector<Box*>{&a, &b}, 0.01f));
    EXPECT_EQ(train.WagonsNotYetOccupied(), 2);
    // The slots are given as the boxes are handed over, ahead of the loading.
    EXPECT_EQ(train.LifecycleManager()->SlotsNotYetGiven(), 0);
    // Each frame ends at most one wait, so the free count goes 2, 1, 0 over two steps.
    Step();
    EXPECT_TRUE(train.Wagons()[0]->IsOccupied());
    EXPECT_FALSE(train.Wagons()[1]->IsOccupied());
    EXPECT_EQ(train.WagonsNotYetOccupied(), 1);
    Step();
    EXPECT_TRUE(train.Wagons()[1]->IsOccupied());
    EXPECT_FALSE(train.HasAvailableWagonsSlots());
    // Lets both jumps end. On landing the loose box is switched off and the wagon shows its own
    // box object instead, so the two are never both visible.
    Run(0.6f);
    EXPECT_FALSE(a.Object().ActiveSelf());
    EXPECT_TRUE(train.Wagons()[0]->boxInWagonObj->ActiveSelf());
    EXPECT_TRUE(train.Wagons()[0]->JumpAnim.Playing());
    EXPECT_TRUE(train.Wagons()[0]->BoxCollectAnim.Playing());
    EXPECT_EQ(sound.Count(SoundType::BoxPick), 2);
    // Two boxes land but the train is completed once, so the sound must not be repeated for each
    // box.
    EXPECT_EQ(sound.Count(SoundType::TrainComplete), 1);
}

TEST_F(BoxLoadingTest, DisableReturnsAPlainEngine) {
    TrainEngine& train = Spawn(trail, red, 2);
    // A copy of the list is needed, because disabling the train empties its own list while the
    // wagons are still to be checked.
    std::vector<FreightWagon*> chain = train.Wagons();
    for (FreightWagon* wagon : chain) {
        wagon->Disable();
    }
    train.Disable();
    EXPECT_FALSE(train.Object().ActiveSelf());
    EXPECT_TRUE(train.Wagons().empty());
    EXPECT_EQ(train.Outline(), nullptr);
    EXPECT_EQ(train.LifecycleManager()->SlotsNotYetGiven(), 0);
    EXPECT_EQ(train.Follower()->Path(), nullptr);
    for (FreightWagon* wagon : chain) {
        EXPECT_FALSE(wagon->Object().ActiveSelf());
        EXPECT_EQ(wagon->front, nullptr);
        EXPECT_FALSE(LastWagon::IsOn(wagon->Object()));
        log.clear();
        // A disabled wagon must have let go of its train: Move on it would otherwise log a move
        // request, as a tap on a coupled wagon does.
        wagon->Move();
        EXPECT_TRUE(log.empty());
    }
}

// Adds what is needed to send a train back to the pools and to have the very same copies handed
// out again.
class PooledTrainTest : public TrainEngineTest {
protected:
    // Takes a train apart as clearing a level does.
    void TakeBack(TrainEngine& train) {
        // The chain is copied first, since Disable clears the train's list and the wagons could
        // then no longer be found. Each object is disabled before it is returned to its pool.
        const std::vector<FreightWagon*> chain = train.Wagons();
        train.Disable();
        engine::ReturnToPool(engines, train);
        for (FreightWagon* wagon : chain) {
            wagon->Disable();
            engine::ReturnToPool(wagons, *wagon);
        }
    }
    // The pools are first in, first out: the copies queued before these go to the back, so
    // these are handed out next.
    template <class T>
    static void ToTheFront(engine::ObjectPool<T>& pool, const std::vector<T*>& copies) {
        // Each turn moves the front element to the back. The loop ends only when the first copy
        // comes up, so that copy must already be queued, and the others must follow it in the
        // order given.
        while (pool.ListOfElements().front() != copies.front()) {
            pool.ReturnElementToPool(pool.GetElement());
        }
    }
};

// A restart during play takes back trains that are still rolling, even on the waiting path
// with a VIP look: the engine and its wagons must come back as new, and the next train built
// on them rolls up its trail and queues behind the train ahead.
TEST_F(PooledTrainTest, ATrainTakenBackWhileItRollsComesBackAsNew) {
    MarkedNode<StartStopNode>("ready", trail, 10);
    // Starts 18 units up the trail. The calls below then change bonus look, waiting mark, ready
    // mark and direction, so that a reset that forgets one of them shows up.
    TrainEngine& dirty = Spawn(trail, red, 2, 0.3f);
    const std::vector<FreightWagon*> chain = dirty.Wagons();
    dirty.SetBonusType(BonusType::Vip);
    dirty.MarkOnWaitingPath();
    dirty.MarkReady();
    dirty.Follower()->SetDirection(PathDirection::Backward);
    Run(0.2f);
    ASSERT_TRUE(dirty.Follower()->Follow());
    TakeBack(dirty);
    // Gives any tween or routine left over from play half a second to alter the pooled copies
    // before they are compared with new ones.
    Run(0.5f);
    EXPECT_TRUE(PooledCopies::EngineIsAsNew(dirty));
    for (const FreightWagon* wagon : chain) {
        EXPECT_TRUE(PooledCopies::WagonIsAsNew(*wagon));
    }

    // This train rolls to the ready node and stays there, so that the reused one has something to
    // queue behind.
    TrainEngine& ahead = Spawn(trail, blue, 2);
    ASSERT_TRUE(RunUntil([&] { return ahead.CanBeInteracted(); }));
    ToTheFront(engines, {&dirty});
    ToTheFront(wagons, chain);
    TrainEngine& again = Spawn(trail, red, 2);
    // Without these two checks the test could pass on other copies from the pools and prove
    // nothing about reuse.
    ASSERT_EQ(&again, &dirty);
    ASSERT_EQ(again.Wagons(), chain);
    EXPECT_TRUE(again.Follower()->Follow());
    EXPECT_FALSE(again.IsBuffer());
    EXPECT_EQ(again.BonusType(), BonusType::Normal);
    for (const FreightWagon* wagon : again.Wagons()) {
        EXPECT_TRUE(wagon->MoveAnim.Playing());
    }
    ASSERT_TRUE(RunUntil([&] { return !again.Follower()->Follow(); }, 10));
    EXPECT_FALSE(again.CanBeInteracted()) << "it waits behind, not at the ready node";
    // The engine must halt more than 1 unit below the last wagon ahead, which also shows that it
    // approached from the start of the trail.
    EXPECT_LT(again.GetTransform().Position().y,
              ahead.Wagons().back()->GetTransform().Position().y - 1);
}

// Path A runs up the y axis; the node sits on A's point 5 (y 10) and on B's point 0.
class JunctionTest : public TrainEngineTest {
protected:
    // Node makes connection 0 on path a, and AddConnection makes connection 1 on path b. The
    // bridge names its two sides by these indices, so the order of the calls matters.
    engine::TrackNode& Junction(engine::SplinePath& a, int pointA, engine::SplinePath& b,
                                int pointB, Bridge::Direction aDir, Bridge::Direction bDir) {
        engine::TrackNode& node = Node("junction", a, pointA);
        node.AddConnection(b, pointB);
        auto& junction = node.Object().AddComponent<engine::JunctionSwitch>();
        junction.bridges.push_back({true, 0, aDir, 1, bDir});
        return node;
    }
    // A is 20 units long with its points 2 units apart, which puts point 5 at y 10.
    engine::SplinePath& a = Straight("A", 0, 0, 20);
};

TEST_F(JunctionTest, SwitchCarriesTheDistanceRunPastTheNode) {
    engine::SplinePath& b = Path("B", {{0, 10, 0}, {10, 10, 0}, {20, 10, 0}});
    Junction(a, 5, b, 0, Bridge::Direction::Backward, Bridge::Direction::Forward);
    TrainEngine& train = Spawn(a, red, 0, 0.45);  // 1 unit before the node
    train.Follower()->Advance(0.5f);              // 3 units: 2 past the node
    ASSERT_EQ(train.Follower()->Path(), &b);
    EXPECT_EQ(train.Follower()->Direction(), PathDirection::Forward);
    // The 2 units left over after the node are run on B, giving x 2; a switch that dropped them
    // would leave the train at x 0.
    EXPECT_NEAR(train.GetTransform().Position().x, 2.0f, 1e-3f);
    EXPECT_NEAR(train.GetTransform().Position().y, 10.0f, 1e-3f);
}

TEST_F(JunctionTest, TravellingAgainstTheBridgeKeepsThePath) {
    engine::SplinePath& b = Path("B", {{0, 10, 0}, {10, 10, 0}, {20, 10, 0}});
    // Same track as in the test above with both bridge directions swapped, so the train runs
    // straight on: 9 + 3 = y 12 on A.
    Junction(a, 5, b, 0, Bridge::Direction::Forward, Bridge::Direction::Backward);
    TrainEngine& train = Spawn(a, red, 0, 0.45);
    train.Follower()->Advance(0.5f);
    EXPECT_EQ(train.Follower()->Path(), &a);
    EXPECT_NEAR(train.GetTransform().Position().y, 12.0f, 1e-3f);
}

TEST_F(JunctionTest, OppositeTangentsReverseTheDirection) {
    // B ends at the node, arriving downwards: its forward there opposes A's.
    engine::SplinePath& b = Path("B", {{0, 30, 0}, {0, 20, 0}, {0, 10, 0}});
    Junction(a, 5, b, 2, Bridge::Direction::Backward, Bridge::Direction::Forward);
    TrainEngine& train = Spawn(a, red, 0, 0.45);
    train.Follower()->Advance(0.5f);
    ASSERT_EQ(train.Follower()->Path(), &b);
    // B's points run down towards the node, so moving on upwards means running B backward. The 2
    // units past the node give y 12, and one more second at 6 units a second gives y 18.
    EXPECT_EQ(train.Follower()->Direction(), PathDirection::Backward);
    EXPECT_NEAR(train.GetTransform().Position().y, 12.0f, 1e-3f);
    train.Follower()->Advance(1.0f);
    EXPECT_NEAR(train.GetTransform().Position().y, 18.0f, 1e-3f);
}

TEST_F(JunctionTest, InactiveOrMissingBridgesLeaveTheTrainOnItsPath) {
    engine::SplinePath& b = Path("B", {{0, 10, 0}, {10, 10, 0}, {20, 10, 0}});
    engine::TrackNode& node =
        Junction(a, 5, b, 0, Bridge::Direction::Backward, Bridge::Direction::Forward);
    // Track and directions are those that do switch a train in
    // SwitchCarriesTheDistanceRunPastTheNode, so the cleared flag alone keeps this one on A.
    node.Object().GetComponent<engine::JunctionSwitch>()->bridges[0].active = false;
    TrainEngine& train = Spawn(a, red, 0, 0.45);
    train.Follower()->Advance(0.5f);
    EXPECT_EQ(train.Follower()->Path(), &a);
}

}  // namespace
}  // namespace game
