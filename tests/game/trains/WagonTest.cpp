// Wagon chain: distances along straight track, through a junction and round a closed path;
// the end-of-path callbacks.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tests/support/TrainWorld.h"

namespace game {
namespace {

using engine::Bridge;

// Distance of each wagon behind the engine, measured along the track: 2 units to the first, then
// 1.7 more for each further wagon.
constexpr float kOffsets[] = {2.0f, 3.7f, 5.4f};

// Adds nothing to TrainWorld; it only gives these tests a suite name of their own.
class WagonTest : public TrainWorld {};

TEST_F(WagonTest, WagonsKeepTheirDistancesOnAStraightPath) {
    // Starting at 0.2, 12 units along, leaves room on the path for the whole chain of 5.4 units
    // from the first frame.
    TrainEngine& train = Spawn(Straight("trail", 0, 0, 60), red, 3, 0.2f);
    for (int frame = 0; frame < 120; ++frame) {
        Step();
        const std::vector<float> gaps = Gaps(train);
        // Must stop the test on failure, as the loop below indexes kOffsets by the number of gaps.
        ASSERT_EQ(gaps.size(), 3u);
        for (std::size_t i = 0; i < gaps.size(); ++i) {
            ASSERT_NEAR(gaps[i], kOffsets[i], 1e-3f) << "wagon " << i << " frame " << frame;
        }
    }
}

// A runs up the y axis to the node at y 10; B runs from the node along +x. A place on the
// track is measured as y on A and 10 + x on B.
TEST_F(WagonTest, WagonsKeepTheirDistancesThroughAJunction) {
    engine::SplinePath& a = Straight("A", 0, 0, 20);
    engine::SplinePath& b = Path("B", {{0, 10, 0}, {10, 10, 0}, {20, 10, 0}, {30, 10, 0}});
    engine::TrackNode& node = Node("junction", a, 5);
    node.AddConnection(b, 0);
    node.Object().AddComponent<engine::JunctionSwitch>().bridges.push_back(
        {true, 0, Bridge::Direction::Backward, 1, Bridge::Direction::Forward});
    // The engine starts at y 7, 3 units before the node, with the last wagon at y 1.6, so the
    // whole train begins on A.
    TrainEngine& train = Spawn(a, red, 3, 0.35f);

    // One scale for both paths makes a plain subtraction give the distance along the track; a
    // straight line between engine and wagon would cut the corner.
    const auto place = [&](const engine::PathTracer& tracer) {
        const engine::Vec3 p = tracer.GetTransform().Position();
        return tracer.Path() == &a ? p.y : 10 + p.x;
    };
    bool sawFirstWagonHeldBack = false;
    for (int frame = 0; frame < 200; ++frame) {
        Step();
        const float head = place(*train.Follower());
        for (std::size_t i = 0; i < train.Wagons().size(); ++i) {
            const engine::PathTracer& tracer = *train.Wagons()[i]->tracer;
            ASSERT_NEAR(head - place(tracer), kOffsets[i], 2e-3f)
                << "wagon " << i << " frame " << frame;
        }
        const float pastNode = head - 10;
        // The first wagon runs 2 units behind, so it must still be on A in this window and on B
        // beyond 2.2. The margins of 0.2 leave out the frames around the switch itself.
        if (pastNode > 0.2f && pastNode < 1.8f) {
            EXPECT_EQ(train.Wagons()[0]->tracer->Path(), &a);
            sawFirstWagonHeldBack = true;
        }
        if (pastNode > 2.2f) {
            EXPECT_EQ(train.Wagons()[0]->tracer->Path(), &b);
        }
    }
    // Guards against a run in which no frame fell inside the window and the check on A was never
    // made.
    EXPECT_TRUE(sawFirstWagonHeldBack);
    ASSERT_EQ(train.Wagons()[2]->tracer->Path(), &b);
    // The whole train is on B: its stretch is no longer bounded by the entry point.
    EXPECT_EQ(train.EngineWagon()->segment->start, -1);
    // With the train on one path again, the last wagon and the engine share the same segment
    // object.
    EXPECT_EQ(train.Wagons()[2]->segment, train.EngineWagon()->segment);
}

TEST_F(WagonTest, WagonsFollowRoundAClosedPathAcrossItsSeam) {
    std::vector<engine::Vec3> points;
    for (int i = 0; i < 12; ++i) {
        const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / 12;
        points.push_back({10 * std::cos(angle), 10 * std::sin(angle), 0});
    }
    engine::SplinePath& loop = Path("loop", points, true);
    const float length = loop.Length();
    // At 0.02 the engine is only about 1.2 units past the seam, so all three wagons start on the
    // far side of it.
    TrainEngine& train = Spawn(loop, red, 3, 0.02f);
    train.Follower()->SetLoop(true);
    int laps = 0;
    double previous = train.Follower()->FullPercent();
    for (int frame = 0; frame < 700; ++frame) {
        Step();
        const double head = train.Follower()->FullPercent();
        // The engine runs forward, so its percent can only drop when it passes the seam.
        laps += head < previous ? 1 : 0;
        previous = head;
        for (std::size_t i = 0; i < train.Wagons().size(); ++i) {
            double gap = head - train.Wagons()[i]->tracer->FullPercent();
            // The engine has crossed the seam and the wagon has not: 0.010 - 0.978 = -0.968, and
            // adding 1 gives the true gap of 0.032, about 2 units.
            if (gap < 0) {
                gap += 1;
            }
            ASSERT_NEAR(gap * length, kOffsets[i], 2e-3f) << "wagon " << i << " frame " << frame;
        }
    }
    EXPECT_EQ(laps, 1);
}

TEST_F(WagonTest, EndPathReachesEveryWagonFrontToBack) {
    TrainEngine& train = Spawn(Straight("trail", 0, 0, 60), red, 3);
    std::vector<Wagon*> order;
    // The engine has a wagon of its own at the head of the chain, so it must come first in the
    // recorded order.
    train.EngineWagon()->OnEndPath.Subscribe([&](Wagon& w) { order.push_back(&w); });
    for (FreightWagon* wagon : train.Wagons()) {
        wagon->OnEndPath.Subscribe([&](Wagon& w) { order.push_back(&w); });
    }
    train.InvokeOnEndPath();
    EXPECT_EQ(order, (std::vector<Wagon*>{train.EngineWagon(), train.Wagons()[0], train.Wagons()[1],
                                          train.Wagons()[2]}));
    EXPECT_EQ(log.back(), "end:" + Name(&train));
}

TEST_F(WagonTest, OccupyingTwiceStartsOneLanding) {
    TrainEngine& train = Spawn(Straight("trail", 0, 0, 60), red, 1);
    int landings = 0;
    Box& a = LooseBox(red);
    Box& b = LooseBox(red);
    train.Wagons()[0]->OccupyWagon(&a, [&] { ++landings; });
    // The wagon is already taken by a, though that box is still in the air. The second call must
    // leave b lying active and never run its callback.
    train.Wagons()[0]->OccupyWagon(&b, [&] { ++landings; });
    Run(1);
    EXPECT_EQ(landings, 1);
    EXPECT_FALSE(a.Object().ActiveSelf());
    EXPECT_TRUE(b.Object().ActiveSelf());
    EXPECT_FALSE(b.isJumping);
}

}  // namespace
}  // namespace game
