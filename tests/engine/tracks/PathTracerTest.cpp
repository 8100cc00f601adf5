// PathTracer and PathFollower: travel by distance, clip ranges, node reports and callbacks.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/tracks/PathFollower.h"
#include "engine/tracks/SplinePath.h"
#include "engine/tracks/TrackNode.h"

namespace engine {
namespace {

// A straight path 40 long up the y axis with a point every 4 units (point i at percent i/10),
// nodes on points 2, 5 and 8, and a follower on it.
class PathTracerTest : public ::testing::Test {
protected:
    // The members below are built before this body runs, so the scene, path and follower already
    // exist. Ten gaps of 4 units give the length of 40, which lets the tests turn a percent into a
    // y position by multiplying by 40.
    PathTracerTest() {
        std::vector<Vec3> points;
        for (int i = 0; i <= 10; ++i) {
            points.push_back({0, 4.0f * i, 0});
        }
        path.SetPoints(points);
        // The nodes sit at y 8, 20 and 32, which are percents 0.2, 0.5 and 0.8. They are added
        // before SetPath here; NodeAddedAfterThePathWasSetIsReported covers the other order.
        for (int point : {2, 5, 8}) {
            AddNode(path, point);
        }
        follower.SetPath(&path);
        // Calls and point indices are recorded separately, so a test can tell one call carrying
        // three nodes from three calls carrying one each. The parameter hides the member of the
        // same name, hence the explicit this-> when storing.
        follower.OnNodePassed.Subscribe([this](std::span<const PassedNode> passed) {
            ++reports;
            for (const PassedNode& p : passed) {
                this->passed.push_back(p.pointIndex);
            }
        });
    }

    // Each node gets an object of its own in the scene, and the returned reference points to a
    // component that lives there, so callers may ignore it.
    TrackNode& AddNode(SplinePath& onPath, int point) {
        TrackNode& node =
            scene.CreateObject("node" + std::to_string(point)).AddComponent<TrackNode>();
        node.AddConnection(onPath, point);
        return node;
    }

    // Places the points evenly on a circle of radius 10 without repeating the first one; the
    // closed flag passed to SetPoints joins the last point to the first. By symmetry point i lies
    // at about percent i/count, so point 6 of 12 is half a lap from point 0.
    SplinePath& MakeLoop(int count) {
        std::vector<Vec3> points;
        for (int i = 0; i < count; ++i) {
            const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / count;
            points.push_back({10 * std::cos(a), 10 * std::sin(a), 0});
        }
        SplinePath& loop = scene.CreateObject("loop").AddComponent<SplinePath>();
        loop.SetPoints(points, true);
        return loop;
    }

    // Must stay the first member: the next two initialisers create their objects in it, and
    // members are initialised in order of declaration.
    Scene scene;
    SplinePath& path = scene.CreateObject("path").AddComponent<SplinePath>();
    PathFollower& follower = scene.CreateObject("train").AddComponent<PathFollower>();
    std::vector<int> passed;
    int reports = 0;
};

// Percent 0.25 is y 10, so 5 forward gives 15/40 = 0.375. A distance of 100 is cut to the 30 left
// ahead or the 10 left behind, and the reported distance is the cut one. Starting at the bound, a
// zero distance and a negative distance all leave the percent as it was and report 0.
TEST_F(PathTracerTest, TravelOnOpenPathReportsTheDistanceActuallyTravelled) {
    struct Case {
        double from;
        float distance;
        PathDirection direction;
        double to;
        float moved;
    };
    const Case cases[] = {
        {0.25, 5, PathDirection::Forward, 0.375, 5},   {0.25, 100, PathDirection::Forward, 1.0, 30},
        {0.25, 100, PathDirection::Backward, 0.0, 10}, {1.0, 3, PathDirection::Forward, 1.0, 0},
        {0.5, 0, PathDirection::Forward, 0.5, 0},      {0.5, -4, PathDirection::Backward, 0.5, 0},
    };
    for (const Case& c : cases) {
        // Starts at an impossible value, so a call that leaves it unwritten fails even in the
        // cases that expect 0.
        float moved = -1;
        EXPECT_NEAR(follower.Travel(c.from, c.distance, c.direction, &moved), c.to, 1e-6)
            << c.from << " by " << c.distance;
        EXPECT_NEAR(moved, c.moved, 1e-3f) << c.from << " by " << c.distance;
    }
}

// With looping, 0.9 + 0.2 wraps to 0.1 and 0.1 - 0.3 wraps to 0.8, with the full distance counted
// as moved. Without it, travel from 0.9 stops at 1.0 after a tenth of the length.
TEST_F(PathTracerTest, TravelOnClosedPathLoopsOnlyWhenAsked) {
    SplinePath& loop = MakeLoop(12);
    follower.SetPath(&loop);
    const float length = loop.Length();
    float moved = 0;
    EXPECT_NEAR(follower.Travel(0.9, 0.2f * length, PathDirection::Forward, &moved, true), 0.1,
                1e-5);
    EXPECT_NEAR(moved, 0.2f * length, 1e-3f);
    EXPECT_NEAR(follower.Travel(0.1, 0.3f * length, PathDirection::Backward, &moved, true), 0.8,
                1e-5);
    EXPECT_NEAR(follower.Travel(0.9, 0.2f * length, PathDirection::Forward, &moved, false), 1.0,
                1e-9);
    EXPECT_NEAR(moved, 0.1f * length, 1e-3f);
    // An open path never loops.
    follower.SetPath(&path);
    // Percent 0.9 is y 36, so only 4 of the 10 units are left, even though looping is requested.
    EXPECT_DOUBLE_EQ(follower.Travel(0.9, 10, PathDirection::Forward, &moved, true), 1.0);
    EXPECT_NEAR(moved, 4.0f, 1e-3f);
}

// The bounds are given in reverse and come back ordered. A clipped percent is (full - 0.25) / 0.5,
// so 0.3125 becomes 0.125, and 0.1, which lies before the range, is held at 0. Half of the 40
// units remains, hence the clipped length of 20.
TEST_F(PathTracerTest, ClipRangeConvertsPercentsAndBoundsTravel) {
    follower.SetClipRange(0.75, 0.25);
    EXPECT_DOUBLE_EQ(follower.ClipFrom(), 0.25);
    EXPECT_DOUBLE_EQ(follower.ClipTo(), 0.75);
    EXPECT_DOUBLE_EQ(follower.ClipPercent(0.5), 0.5);
    EXPECT_DOUBLE_EQ(follower.ClipPercent(0.3125), 0.125);
    EXPECT_DOUBLE_EQ(follower.ClipPercent(0.1), 0.0);
    EXPECT_DOUBLE_EQ(follower.UnclipPercent(1.0), 0.75);
    EXPECT_NEAR(follower.ClippedLength(), 20.0f, 1e-3f);
    float moved = 0;
    // Travel takes and returns clipped percents: 0.5 is y 20, the upper bound is y 30, so 10 units
    // are moved and the answer is 1.0 rather than 0.75.
    EXPECT_DOUBLE_EQ(follower.Travel(0.5, 100, PathDirection::Forward, &moved), 1.0);
    EXPECT_NEAR(moved, 10.0f, 1e-3f);
    follower.SetPercent(0.5);
    EXPECT_DOUBLE_EQ(follower.FullPercent(), 0.5);
    EXPECT_NEAR(follower.Move(100), 10.0f, 1e-3f);
    EXPECT_DOUBLE_EQ(follower.FullPercent(), 0.75);
    // A clipped closed path does not wrap: its bounds are different places.
    SplinePath& loop = MakeLoop(8);
    // The clip range stays in force when the path changes. With the full range, moving one whole
    // length would bring the follower back round to 0.9 instead of stopping at 1.0.
    follower.SetPath(&loop);
    follower.SetLoop(true);
    follower.SetPercent(0.9);
    follower.Move(loop.Length());
    EXPECT_DOUBLE_EQ(follower.Percent(), 1.0);
}

// Percent 0.5 is y 20, and 6 units forward reach y 26. Going backward, only 26 of the requested 30
// units are left before the start. The object's forward vector turns over with the direction, so
// it faces the way it travels.
TEST_F(PathTracerTest, MovePlacesTheObjectFacingItsTravel) {
    follower.SetPercent(0.5);
    EXPECT_NEAR(follower.GetTransform().Position().y, 20.0f, 1e-3f);
    EXPECT_NEAR(follower.Move(6), 6.0f, 1e-4f);
    EXPECT_NEAR(follower.GetTransform().Position().y, 26.0f, 1e-3f);
    EXPECT_NEAR(follower.GetTransform().Forward().y, 1.0f, 1e-4f);
    follower.SetDirection(PathDirection::Backward);
    EXPECT_NEAR(follower.Move(30), 26.0f, 1e-3f);
    EXPECT_DOUBLE_EQ(follower.Percent(), 0.0);
    EXPECT_NEAR(follower.GetTransform().Forward().y, -1.0f, 1e-4f);
    // The result has to be exactly 0 at a bound, because the loops in NodeReportsAtAnySpeed run
    // until Move returns nothing more.
    EXPECT_EQ(follower.Move(1), 0.0f) << "nothing left to travel at the bound";
}

// Going from 0.9 to 0.1 jumps over all three nodes, yet neither the node event nor the motion
// event fires: placing the follower is not travel.
TEST_F(PathTracerTest, SetPercentReportsNothing) {
    int motions = 0;
    follower.OnMotionApplied.Subscribe([&] { ++motions; });
    follower.SetPercent(0.9);
    follower.SetPercent(0.1);
    EXPECT_TRUE(passed.empty());
    EXPECT_EQ(motions, 0);
}

// The parameter is the length of one Move on the path of 40 units.
class NodeReportsAtAnySpeed : public PathTracerTest, public ::testing::WithParamInterface<float> {};

// The same nodes must be reported whether the path is covered in tens of thousands of tiny moves
// or in a single one. The way back starts from the end bound, so the order is reversed and each
// node is again listed once.
TEST_P(NodeReportsAtAnySpeed, EachNodeOnceInTravelOrderBothWays) {
    const float step = GetParam();
    while (follower.Move(step) > 0) {
    }
    EXPECT_EQ(passed, (std::vector<int>{2, 5, 8}));
    passed.clear();
    follower.SetDirection(PathDirection::Backward);
    while (follower.Move(step) > 0) {
    }
    EXPECT_EQ(passed, (std::vector<int>{8, 5, 2}));
}

TEST_P(NodeReportsAtAnySpeed, EveryLapOfALoopPassesItsNodesOnce) {
    SplinePath& loop = MakeLoop(12);
    AddNode(loop, 0);
    AddNode(loop, 6);
    follower.SetPath(&loop);
    follower.SetLoop(true);
    const double laps = 2.4;
    // Scales the step to the loop, keeping the same fraction of a lap as on the path of 40. The
    // largest parameter, 100, becomes 2.5 laps, so one Move has to wrap twice and report 6, 0, 6,
    // 0, 6.
    const float step = GetParam() / 40 * loop.Length();
    double travelled = 0;
    while (travelled < laps * loop.Length()) {
        travelled += follower.Move(step);
    }
    std::vector<int> expected;
    // Counts half laps: odd ones end on point 6, even ones on point 0, and the start on point 0 is
    // not counted. The limit is the distance really travelled, since the last step can go past 2.4
    // laps: steps of 29/40 lap end at 2.9. The small tolerance keeps a node on which the travel
    // ends exactly.
    for (int half = 1; half * 0.5 <= travelled / loop.Length() + 1e-9; ++half) {
        expected.push_back(half % 2 == 0 ? 0 : 6);
    }
    EXPECT_EQ(passed, expected) << "travelled " << travelled / loop.Length() << " laps";
}

// The step of 4 equals the point spacing, so moves end on the nodes themselves, where a node could
// be missed or counted twice. The step of 100 is longer than the whole path.
INSTANTIATE_TEST_SUITE_P(Steps, NodeReportsAtAnySpeed,
                         ::testing::Values(0.0013f, 0.37f, 1.0f, 4.0f, 11.3f, 29.0f, 100.0f));

// The move runs from y 6 to y 36, over the nodes at 8, 20 and 32.
TEST_F(PathTracerTest, OneStepPassingSeveralNodesReportsThemAllInOneCall) {
    follower.SetPercent(0.15);
    follower.Move(30);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(passed, (std::vector<int>{2, 5, 8}));
}

// Leaving a node on which the follower was placed is not passing it, in either direction. The last
// move goes from y 19 to y 7 and so crosses only the node at y 8.
TEST_F(PathTracerTest, ATracerPlacedOnANodeDoesNotReportItAgain) {
    follower.SetPercent(path.PointPercent(5));
    follower.Move(1);
    follower.SetDirection(PathDirection::Backward);
    follower.SetPercent(path.PointPercent(5));
    follower.Move(1);
    EXPECT_TRUE(passed.empty());
    follower.Move(12);
    EXPECT_EQ(passed, (std::vector<int>{2}));
}

// Clipped percent 0 is full percent 0.3, or y 12, beyond the node on point 2 at y 8.
TEST_F(PathTracerTest, NodesOutsideTheClipRangeAreNotReported) {
    follower.SetClipRange(0.3, 1.0);
    follower.SetPercent(0);
    follower.Move(100);
    EXPECT_EQ(passed, (std::vector<int>{5, 8}));
}

// The fixture has already called SetPath, so a node list taken at that moment and never refreshed
// would miss point 9.
TEST_F(PathTracerTest, NodeAddedAfterThePathWasSetIsReported) {
    AddNode(path, 9);
    follower.Move(100);
    EXPECT_EQ(passed, (std::vector<int>{2, 5, 8, 9}));
}

// From y 38 only 2 of the 10 units are left, so one move reaches the end and the node on it. The
// log fixes the order in which handlers hear of this. The second move covers no distance and must
// add no entry.
TEST_F(PathTracerTest, ReachedThenMotionThenNodesAtTheEnd) {
    AddNode(path, 10);
    std::vector<std::string> log;
    follower.OnEndReached.Subscribe([&](double p) { log.push_back("end " + std::to_string(p)); });
    follower.OnMotionApplied.Subscribe([&] { log.push_back("motion"); });
    follower.OnNodePassed.Subscribe(
        [&](std::span<const PassedNode> p) { log.push_back("nodes " + std::to_string(p.size())); });
    follower.SetPercent(0.95);
    follower.Move(10);
    follower.Move(10);
    EXPECT_EQ(log, (std::vector<std::string>{"end 1.000000", "motion", "nodes 1"}));
}

// The side path starts at point 5 of the main one and is 20 long. Moving 23 units overshoots that
// node by 3, and the handler carries this excess over, ending at 3/20 = 0.15 of the side path.
TEST_F(PathTracerTest, HandlerSwitchingPathsCarriesOnFromTheNewPath) {
    SplinePath& side = scene.CreateObject("side").AddComponent<SplinePath>();
    side.SetPoints({{0, 20, 0}, {20, 20, 0}});
    follower.OnNodePassed.Subscribe([&](std::span<const PassedNode> p) {
        const PassedNode& last = p.back();
        if (last.pointIndex == 5 && follower.Path() == &path) {
            // By the time nodes are reported the follower already stands at the end of its step,
            // so the distance from the node to its percent is the part still owed to the new path.
            const float excess = path.LengthBetween(last.percent, follower.FullPercent());
            // The switch comes first because Travel measures along the follower's current path.
            // SetPercent then places the follower without raising further reports.
            follower.SetPath(&side);
            follower.SetPercent(follower.Travel(0, excess, PathDirection::Forward));
        }
    });
    follower.Move(23);
    EXPECT_EQ(follower.Path(), &side);
    EXPECT_NEAR(follower.GetTransform().Position().y, 20.0f, 1e-3f);
    EXPECT_NEAR(follower.FullPercent(), 0.15, 1e-4);
}

// The path reference is dead after the flush, so only the follower is questioned. It has to drop
// its pointer and treat a move as covering no distance.
TEST_F(PathTracerTest, DestroyedPathLeavesTheTracerOffTrack) {
    scene.Destroy(path.Object());
    scene.FlushDestroyed();
    EXPECT_EQ(follower.Path(), nullptr);
    EXPECT_EQ(follower.Move(5), 0.0f);
}

class PathFollowerTest : public PathTracerTest {
protected:
    // The clock advances before the behaviours update, so each update sees the time of its own
    // frame. Sixty of these steps make one second.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            scene.Time().Advance(FrameTime::kFixedStep);
            scene.UpdateBehaviours();
        }
    }
};

// Speed alone moves nothing. One second at 6 units per second gives y 6, and the position then
// holds once following is switched off.
TEST_F(PathFollowerTest, AdvancesAtItsSpeedOnlyWhileFollowing) {
    follower.SetSpeed(6);
    Frames(30);
    EXPECT_DOUBLE_EQ(follower.FullPercent(), 0.0);
    follower.SetFollow(true);
    Frames(60);
    EXPECT_NEAR(follower.GetTransform().Position().y, 6.0f, 1e-3f);
    follower.SetFollow(false);
    Frames(60);
    EXPECT_NEAR(follower.GetTransform().Position().y, 6.0f, 1e-3f);
}

// At 40 units per second the path takes one second, so each run of 120 frames spends another
// second pressed against the bound, where the event must not repeat. Setting off backward from the
// end does not report the end again either.
TEST_F(PathFollowerTest, ReportsEndAndBeginningOnceWithThePercent) {
    std::vector<double> ends;
    std::vector<double> beginnings;
    follower.OnEndReached.Subscribe([&](double p) { ends.push_back(p); });
    follower.OnBeginningReached.Subscribe([&](double p) { beginnings.push_back(p); });
    follower.SetSpeed(40);
    follower.SetFollow(true);
    Frames(120);
    EXPECT_EQ(ends, (std::vector<double>{1.0}));
    follower.SetDirection(PathDirection::Backward);
    Frames(120);
    EXPECT_EQ(beginnings, (std::vector<double>{0.0}));
    EXPECT_EQ(ends.size(), 1u);
}

// The move wraps from 0.9 to 0.1, and the event carries the 0.1 reached after the wrap, not 1.0 as
// on an open path.
TEST_F(PathFollowerTest, OnALoopTheEndIsReportedAtEachWrapWithThePercentReached) {
    SplinePath& loop = MakeLoop(8);
    follower.SetPath(&loop);
    follower.SetLoop(true);
    std::vector<double> ends;
    follower.OnEndReached.Subscribe([&](double p) { ends.push_back(p); });
    follower.SetPercent(0.9);
    follower.Move(0.2f * loop.Length());
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_NEAR(ends[0], 0.1, 1e-5);
    EXPECT_NEAR(follower.Percent(), 0.1, 1e-5);
}

}  // namespace
}  // namespace engine
