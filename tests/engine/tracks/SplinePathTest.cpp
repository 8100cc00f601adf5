// SplinePath: lengths, point percents, closing, directions and the object's transform.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/tracks/SplinePath.h"

namespace engine {
namespace {

// With repeatFirst the result has count + 1 points, the last an exact copy of the first, which
// SetPoints takes as a closed path. The count must be above 0 in that case, since front() needs an
// element.
std::vector<Vec3> Circle(float radius, int count, bool repeatFirst) {
    std::vector<Vec3> points;
    for (int i = 0; i < count; ++i) {
        const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / count;
        points.push_back({radius * std::cos(a), radius * std::sin(a), 0});
    }
    if (repeatFirst) {
        points.push_back(points.front());
    }
    return points;
}

// Compares each axis separately; a tolerance of 0 demands equal values.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class SplinePathTest : public ::testing::Test {
protected:
    // The component belongs to the scene, so paths made by several calls in one test stay valid
    // side by side, even though their objects share a name.
    SplinePath& Make(std::vector<Vec3> points, bool closed = false) {
        SplinePath& path = scene.CreateObject("path").AddComponent<SplinePath>();
        path.SetPoints(std::move(points), closed);
        return path;
    }
    Scene scene;
};

// The segments are 5 and 15 long, so the middle point lies at 5/20 = 0.25 and not at 0.5, as
// counting points would give. Percent 0.5 is therefore y 10, inside the second segment.
TEST_F(SplinePathTest, StraightPathLengthAndPointPercentsFollowArcLength) {
    SplinePath& path = Make({{0, 0, 0}, {0, 5, 0}, {0, 20, 0}});
    EXPECT_NEAR(path.Length(), 20.0f, 1e-3f);
    EXPECT_DOUBLE_EQ(path.PointPercent(0), 0.0);
    EXPECT_NEAR(path.PointPercent(1), 0.25, 1e-4);
    EXPECT_DOUBLE_EQ(path.PointPercent(2), 1.0);
    EXPECT_FALSE(path.IsClosed());
    ExpectNear(path.EvaluatePosition(0.5), {0, 10, 0}, 1e-3f);
}

// The shapes cover an open bend, a square closed by repeating its first point, and a short segment
// of 0.5 next to one of 8. Each point is looked up at its own percent, so an error in either the
// percents or the curve shows.
TEST_F(SplinePathTest, CurvePassesThroughEveryControlPoint) {
    const std::vector<std::vector<Vec3>> shapes = {
        {{0, 0, 0}, {3, 4, 0}, {3, 9, 0}, {-2, 12, 0}, {-2, 20, 0}},
        {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}},
        {{0, 0, 0}, {0, 0.5f, 0}, {8, 0.5f, 0}},
    };
    for (const auto& points : shapes) {
        SplinePath& path = Make(points);
        for (int i = 0; i < path.PointCount(); ++i) {
            ExpectNear(path.EvaluatePosition(path.PointPercent(i)), points[i], 1e-3f);
        }
    }
}

// Both ways of closing must give the same loop, with point 3 of 12 a quarter of the way round and
// percent 1 back at the start. The length may differ by 0.5 percent, as the spline only
// approximates a circle.
TEST_F(SplinePathTest, RepeatedFirstPointClosesThePathAndKeepsIndices) {
    SplinePath& repeated = Make(Circle(10, 12, true));
    SplinePath& flagged = Make(Circle(10, 12, false), true);
    const float circumference = 2 * std::numbers::pi_v<float> * 10;
    for (SplinePath* path : {&repeated, &flagged}) {
        EXPECT_TRUE(path->IsClosed());
        EXPECT_NEAR(path->Length(), circumference, circumference * 0.005f);
        EXPECT_NEAR(path->PointPercent(3), 0.25, 1e-3);
        ExpectNear(path->EvaluatePosition(1.0), {10, 0, 0}, 1e-3f);
    }
    // The repeated point still counts and keeps its index, so index 12 stays usable and means the
    // end of the lap, although it is the same place as index 0.
    EXPECT_EQ(repeated.PointCount(), 13);
    EXPECT_DOUBLE_EQ(repeated.PointPercent(12), 1.0);
    EXPECT_FALSE(Make({{0, 0, 0}, {5, 0, 0}}).IsClosed());
}

// The circle runs anticlockwise, so the unit tangent at (x, y) is (-y, x) / 10.
TEST_F(SplinePathTest, ForwardAtPointsIsTheTangentInWorldSpace) {
    SplinePath& circle = Make(Circle(10, 16, true));
    for (int i = 0; i < 16; ++i) {
        const Vec3 p = circle.Points()[i];
        const Vec3 forward = circle.EvaluateForward(circle.PointPercent(i));
        EXPECT_NEAR(forward.Length(), 1.0f, 1e-4f);
        EXPECT_NEAR(forward.x, -p.y / 10, 0.01f) << "point " << i;
        EXPECT_NEAR(forward.y, p.x / 10, 0.01f) << "point " << i;
    }
    SplinePath& straight = Make({{0, 0, 0}, {0, 10, 0}});
    // A turn of 90 degrees takes +y to -x: both the direction and the end point (0, 10) come back
    // rotated, which shows that the answers are in world space.
    straight.GetTransform().SetLocalRotation(90);
    ExpectNear(straight.EvaluateForward(0.5), {-1, 0, 0}, 1e-4f);
    ExpectNear(straight.EvaluatePosition(1.0), {-10, 0, 0}, 1e-3f);
}

// The transform changes after the points were set, and the answers must still follow it. Scale 2
// turns length 10 into 20, the middle (0, 5) becomes (0, 10) and then shifts to (5, 10), and a
// world distance of 5 is 5/20 = 0.25.
TEST_F(SplinePathTest, LengthsAndPositionsFollowTheObjectTransform) {
    SplinePath& path = Make({{0, 0, 0}, {0, 10, 0}});
    path.GetTransform().SetLocalPosition({5, 0, 0});
    path.GetTransform().SetLocalScale({2, 2, 2});
    EXPECT_NEAR(path.Length(), 20.0f, 1e-3f);
    ExpectNear(path.EvaluatePosition(0.5), {5, 10, 0}, 1e-3f);
    EXPECT_NEAR(path.DistanceToPercent(5), 0.25, 1e-4);
}

// On 20 units, 0.3 is 6 units, and 4 units from 0.5 lead to 0.7. LengthBetween gives a positive
// length although its percents are in descending order. Travel of 40 from the middle stops at
// either end after 10.
TEST_F(SplinePathTest, PercentDistanceConversionsAndTravelStopAtTheEnds) {
    SplinePath& path = Make({{0, 0, 0}, {0, 20, 0}});
    EXPECT_NEAR(path.PercentToDistance(0.3), 6.0f, 1e-3f);
    EXPECT_NEAR(path.DistanceToPercent(6), 0.3, 1e-4);
    EXPECT_NEAR(path.LengthBetween(0.75, 0.25), 10.0f, 1e-3f);
    float moved = -1;
    EXPECT_NEAR(path.Travel(0.5, 4, PathDirection::Forward, &moved), 0.7, 1e-4);
    EXPECT_NEAR(moved, 4.0f, 1e-3f);
    EXPECT_DOUBLE_EQ(path.Travel(0.5, 40, PathDirection::Forward, &moved), 1.0);
    EXPECT_NEAR(moved, 10.0f, 1e-3f);
    EXPECT_DOUBLE_EQ(path.Travel(0.5, 40, PathDirection::Backward, &moved), 0.0);
    EXPECT_NEAR(moved, 10.0f, 1e-3f);
}

// Only a difference in the revision is required, not a particular step. The new path has points 0
// and 1, so asking for point 2 must throw rather than answer from stale data.
TEST_F(SplinePathTest, ChangingPointsRebakesAndBumpsRevision) {
    SplinePath& path = Make({{0, 0, 0}, {0, 10, 0}});
    const auto before = path.Revision();
    path.SetPoints({{0, 0, 0}, {0, 30, 0}});
    EXPECT_NE(path.Revision(), before);
    EXPECT_NEAR(path.Length(), 30.0f, 1e-3f);
    EXPECT_THROW(path.PointPercent(2), std::out_of_range);
}

// No points give length 0 and the origin, and one point is the answer at any percent. Travel on it
// stays put and writes 0 over the initial -1. Two equal points in a row make a segment without
// length, which must neither add to the total nor spoil the direction.
TEST_F(SplinePathTest, DegeneratePathsAnswerWithoutFailing) {
    SplinePath& empty = Make({});
    EXPECT_EQ(empty.Length(), 0.0f);
    ExpectNear(empty.EvaluatePosition(0.5), {0, 0, 0}, 0);
    SplinePath& single = Make({{1, 2, 0}});
    ExpectNear(single.EvaluatePosition(0.7), {1, 2, 0}, 0);
    float moved = -1;
    EXPECT_DOUBLE_EQ(single.Travel(0, 5, PathDirection::Forward, &moved), 0.0);
    EXPECT_EQ(moved, 0.0f);
    SplinePath& doubled = Make({{0, 0, 0}, {0, 0, 0}, {0, 10, 0}});
    EXPECT_NEAR(doubled.Length(), 10.0f, 1e-3f);
    EXPECT_NEAR(doubled.EvaluateForward(0.5).y, 1.0f, 1e-3f);
}

}  // namespace
}  // namespace engine
