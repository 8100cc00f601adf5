// SplinePath: centripetal Catmull-Rom segments in Hermite form and their arc-length table.
#include "engine/tracks/SplinePath.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/tracks/TrackNode.h"

namespace engine {
namespace {

// Enough chords per segment that the table's length is within a fraction of a percent of the
// true curve length for the gentle curves tracks are made of.
constexpr int kSamplesPerSegment = 24;
constexpr float kClosingTolerance = 1e-4f;
// Compared with the square root of a distance, so only points closer than 1e-8 units count as
// coincident here.
constexpr float kKnotEpsilon = 1e-4f;

double Clamp01(double v) {
    return std::clamp(v, 0.0, 1.0);
}

// Cubic blend that gives p1 at t = 0 and p2 at t = 1; halfway the weights are 0.5 for each point,
// 0.125 for m1 and -0.125 for m2.
Vec3 Hermite(Vec3 p1, Vec3 p2, Vec3 m1, Vec3 m2, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return p1 * (2 * t3 - 3 * t2 + 1) + m1 * (t3 - 2 * t2 + t) + p2 * (-2 * t3 + 3 * t2) +
           m2 * (t3 - t2);
}

// The slope with respect to t, not to arc length, so its size varies along the segment; it equals
// m1 at t = 0 and m2 at t = 1.
Vec3 HermiteDerivative(Vec3 p1, Vec3 p2, Vec3 m1, Vec3 m2, float t) {
    const float t2 = t * t;
    return p1 * (6 * t2 - 6 * t) + m1 * (3 * t2 - 4 * t + 1) + p2 * (-6 * t2 + 6 * t) +
           m2 * (3 * t2 - 2 * t);
}

// The centripetal knot interval between two points: the square root of their distance.
float Knot(Vec3 a, Vec3 b) {
    return std::sqrt((b - a).Length());
}

Vec3 Normalized(Vec3 v) {
    const float length = v.Length();
    return length > 0 ? v * (1 / length) : Vec3{0, 1, 0};
}

}  // namespace

void SplinePath::SetPoints(std::vector<Vec3> points, bool closed) {
    points_ = std::move(points);
    // Three points are the minimum, so a two-point path with coincident ends is not taken for a
    // loop.
    closingDuplicate_ =
        points_.size() >= 3 && (points_.back() - points_.front()).Length() < kClosingTolerance;
    closed_ = closed || closingDuplicate_;
    Bake();
}

void SplinePath::SetClosed(bool closed) {
    // Returning before Bake also leaves Revision alone, so nothing rebuilds for an unchanged path.
    if (closed == closed_ || closingDuplicate_) {
        return;
    }
    closed_ = closed;
    Bake();
}

int SplinePath::RingCount() const {
    return static_cast<int>(points_.size()) - (closingDuplicate_ ? 1 : 0);
}

Vec3 SplinePath::Control(int index) const {
    const int n = static_cast<int>(points_.size());
    if (closed_) {
        const int m = RingCount();
        // The remainder of a negative index is negative in C++, hence the second wrap: with m = 4,
        // index -1 gives -1, then 3.
        return points_[((index % m) + m) % m];
    }
    // Ghost points mirror the end segments, so the curve leaves its ends straight.
    if (index < 0) {
        // Needs at least two points, which Bake ensures by asking for controls only when there is
        // a segment. Ends at 0 and 3 put the ghost at -3.
        return points_[0] * 2 - points_[1];
    }
    if (index >= n) {
        return points_[n - 1] * 2 - points_[n - 2];
    }
    return points_[index];
}

void SplinePath::Bake() {
    segments_.clear();
    cumulative_.clear();
    const int ring = RingCount();
    // Four distinct points make four segments when closed, the last leading back to the start, and
    // three when open.
    const int segmentCount = closed_ ? (ring >= 2 ? ring : 0) : std::max(0, ring - 1);
    for (int s = 0; s < segmentCount; ++s) {
        const Vec3 p0 = Control(s - 1);
        const Vec3 p1 = Control(s);
        const Vec3 p2 = Control(s + 1);
        const Vec3 p3 = Control(s + 2);
        Segment segment{p1, p2, {}, {}};
        float dt1 = Knot(p1, p2);
        // Coincident points keep zero tangents, and the segment collapses to a spot. It is still
        // stored, because point indices map to table entries by counting segments.
        if (dt1 >= kKnotEpsilon) {
            float dt0 = Knot(p0, p1);
            float dt2 = Knot(p2, p3);
            // A neighbour that coincides with this segment's end would cause a division by zero,
            // so its interval is replaced by this segment's own.
            dt0 = dt0 < kKnotEpsilon ? dt1 : dt0;
            dt2 = dt2 < kKnotEpsilon ? dt1 : dt2;
            // The slope is per unit of knot interval; multiplying by dt1 rescales it to t running
            // from 0 to 1. Evenly spaced collinear points 0, 1, 2 give 1 - 2/2 + 1 = 1, the plain
            // chord.
            segment.m1 =
                ((p1 - p0) * (1 / dt0) - (p2 - p0) * (1 / (dt0 + dt1)) + (p2 - p1) * (1 / dt1)) *
                dt1;
            segment.m2 =
                ((p2 - p1) * (1 / dt1) - (p3 - p1) * (1 / (dt1 + dt2)) + (p3 - p2) * (1 / dt2)) *
                dt1;
        }
        segments_.push_back(segment);
    }
    if (!segments_.empty()) {
        cumulative_.reserve(segments_.size() * kSamplesPerSegment + 1);
        // Neighbouring segments share the sample at their joint, so three segments give 73 entries
        // and point i sits at entry 24 * i.
        cumulative_.push_back(0);
        double length = 0;
        for (const Segment& s : segments_) {
            Vec3 previous = s.p1;
            for (int j = 1; j <= kSamplesPerSegment; ++j) {
                const Vec3 next =
                    Hermite(s.p1, s.p2, s.m1, s.m2, static_cast<float>(j) / kSamplesPerSegment);
                length += (next - previous).Length();
                cumulative_.push_back(length);
                previous = next;
            }
        }
    }
    // The order matters: both steps read the finished length table. They also run when there are
    // no segments, so that no old lookup or percent survives.
    BakeLookup();
    BakeNodePercents();
}

void SplinePath::BakeLookup() {
    firstSampleAt_.clear();
    stretch_ = 0;
    // Without length there is no stretch to divide by; the empty lookup makes FirstSamplePast
    // search the whole table.
    if (cumulative_.size() < 2 || cumulative_.back() <= 0) {
        return;
    }
    const std::size_t stretches = cumulative_.size() - 1;
    stretch_ = cumulative_.back() / static_cast<double>(stretches);
    firstSampleAt_.reserve(stretches + 1);
    for (std::size_t b = 0; b <= stretches; ++b) {
        const double start = static_cast<double>(b) * stretch_;
        firstSampleAt_.push_back(static_cast<std::uint32_t>(
            std::upper_bound(cumulative_.begin(), cumulative_.end(), start) - cumulative_.begin()));
    }
}

std::size_t SplinePath::FirstSamplePast(double d) const {
    // Converting NaN to an integer is undefined, so it must not reach the bucket calculation
    // below.
    if (firstSampleAt_.empty() || std::isnan(d)) {
        return static_cast<std::size_t>(
            std::upper_bound(cumulative_.begin(), cumulative_.end(), d) - cumulative_.begin());
    }
    // One stretch either side, so a rounding of d / stretch_ never leaves the answer out: the
    // answer is the whole table's upper bound, found in the part that must hold it.
    const std::size_t last = firstSampleAt_.size() - 1;
    const auto b =
        static_cast<std::size_t>(std::clamp(d / stretch_, 0.0, static_cast<double>(last)));
    // With stretches of length 1, d = 10.4 gives b = 10, and the search covers the samples between
    // the entries for lengths 9 and 12.
    const std::size_t low = firstSampleAt_[b > 0 ? b - 1 : 0];
    const std::size_t high = b + 2 <= last ? firstSampleAt_[b + 2] : cumulative_.size();
    return static_cast<std::size_t>(
        std::upper_bound(cumulative_.begin() + static_cast<std::ptrdiff_t>(low),
                         cumulative_.begin() + static_cast<std::ptrdiff_t>(high), d) -
        cumulative_.begin());
}

void SplinePath::BakeNodePercents() {
    for (NodeLink& link : nodes_) {
        // The range is checked first because PointPercent throws. The link itself stays, and gets
        // a real percent again if a later bake has its point.
        link.percent = link.pointIndex >= 0 && link.pointIndex < PointCount()
                           ? PointPercent(link.pointIndex)
                           : -1.0;  // a point that no longer exists is never passed
    }
    std::stable_sort(nodes_.begin(), nodes_.end(),
                     [](const NodeLink& a, const NodeLink& b) { return a.percent < b.percent; });
    // Bake and AttachNode both end here, so this one increment covers changes to points and new
    // links.
    ++revision_;
}

float SplinePath::Scale() const {
    return std::abs(GetTransform().LossyScale().x);
}

float SplinePath::Length() const {
    return static_cast<float>(LocalLength() * Scale());
}

double SplinePath::PointPercent(int index) const {
    const int n = PointCount();
    if (index < 0 || index >= n) {
        throw std::out_of_range("path '" + Object().Name() + "' has no point " +
                                std::to_string(index) + " (it has " + std::to_string(n) + ")");
    }
    const double length = LocalLength();
    // Coincident points are spread evenly by index, which keeps their order: three points get 0,
    // 0.5 and 1.
    if (length <= 0) {
        return n > 1 ? static_cast<double>(index) / (n - 1) : 0.0;
    }
    if (closingDuplicate_ && index == n - 1) {
        return 1.0;
    }
    // Point i starts segment i, so point 2 reads entry 48. On a closed path without a repeated
    // point, the last point comes before the closing segment.
    return cumulative_[static_cast<std::size_t>(index) * kSamplesPerSegment] / length;
}

float SplinePath::PercentToDistance(double percent) const {
    return static_cast<float>(Clamp01(percent) * Length());
}

double SplinePath::DistanceToPercent(float distance) const {
    const float length = Length();
    return length > 0 ? Clamp01(distance / length) : 0.0;
}

float SplinePath::LengthBetween(double fromPercent, double toPercent) const {
    // The order of the arguments does not matter, and the seam of a closed path is not crossed:
    // 0.9 to 0.1 measures 0.8 of the length.
    return static_cast<float>(std::abs(Clamp01(toPercent) - Clamp01(fromPercent)) * Length());
}

void SplinePath::Locate(double percent, int& segment, double& t) const {
    const double d = Clamp01(percent) * LocalLength();
    // The table must not be empty or this subtraction wraps around; callers check segments_ first.
    const std::size_t samples = cumulative_.size() - 1;
    std::size_t k = FirstSamplePast(d);
    // Steps back from the first sample past d to the chord holding it. At the path's end the clamp
    // picks the last chord, so the segment index stays valid and t becomes 1.
    k = std::clamp<std::size_t>(k, 1, samples) - 1;
    const double span = cumulative_[k + 1] - cumulative_[k];
    const double f = span > 0 ? std::clamp((d - cumulative_[k]) / span, 0.0, 1.0) : 0.0;
    segment = static_cast<int>(k / kSamplesPerSegment);
    // For k = 50 and f = 0.5 this is segment 2 at t = 2.5 / 24, about 0.104.
    t = (static_cast<double>(k % kSamplesPerSegment) + f) / kSamplesPerSegment;
}

Vec3 SplinePath::LocalPosition(double percent) const {
    if (points_.empty()) {
        return {};
    }
    if (segments_.empty()) {
        return points_.front();
    }
    int segment = 0;
    double t = 0;
    Locate(percent, segment, t);
    const Segment& s = segments_[segment];
    return Hermite(s.p1, s.p2, s.m1, s.m2, static_cast<float>(t));
}

Vec3 SplinePath::EvaluatePosition(double percent) const {
    return GetTransform().TransformPoint(LocalPosition(percent));
}

SplinePath::Sample SplinePath::Evaluate(double percent) const {
    const Transform& transform = GetTransform();
    if (segments_.empty()) {
        return {transform.TransformPoint(LocalPosition(percent)),
                Normalized(transform.TransformVector({0, 1, 0}))};
    }
    int segment = 0;
    double t = 0;
    Locate(percent, segment, t);
    const Segment& s = segments_[segment];
    const float at = static_cast<float>(t);
    const Vec3 derivative = HermiteDerivative(s.p1, s.p2, s.m1, s.m2, at);
    // The derivative can vanish, as on a collapsed segment; the chord then stands in, and if that
    // is zero too, Normalized yields (0, 1, 0).
    const Vec3 tangent = derivative.Length() > 1e-6f ? derivative : s.p2 - s.p1;
    return {transform.TransformPoint(Hermite(s.p1, s.p2, s.m1, s.m2, at)),
            Normalized(transform.TransformVector(Normalized(tangent)))};
}

double SplinePath::Travel(double fromPercent, float distance, PathDirection direction,
                          float* moved) const {
    const double from = Clamp01(fromPercent);
    const double length = Length();
    // Written as a negation so that a NaN distance is refused along with zero and negative ones.
    if (length <= 0 || !(distance > 0)) {
        if (moved) {
            *moved = 0;
        }
        return from;
    }
    const double start = from * length;
    // Closed paths do not wrap here. On a length of 10, going 5 forward from 0.8 stops at 10,
    // reports 2 moved and returns 1.
    const double target = std::clamp(
        start + static_cast<int>(direction) * static_cast<double>(distance), 0.0, length);
    if (moved) {
        *moved = static_cast<float>(std::abs(target - start));
    }
    if (target >= length) {
        return 1.0;
    }
    return target <= 0 ? 0.0 : target / length;
}

void SplinePath::AttachNode(TrackNode& node, int connection, int pointIndex) {
    // The zero percent is a placeholder that BakeNodePercents fills in before sorting. The node is
    // held by address and not owned, so it must detach before it is destroyed.
    nodes_.push_back({&node, connection, pointIndex, 0});
    BakeNodePercents();
}

void SplinePath::DetachNode(const TrackNode& node) {
    // Drops every link of the node, whichever connection it belongs to. Removal keeps the rest in
    // order, so no new sort is needed.
    std::erase_if(nodes_, [&](const NodeLink& link) { return link.node == &node; });
    ++revision_;
}

SplinePath::~SplinePath() {
    // ForgetPath must not call back into DetachNode, which would erase from the list during this
    // loop. A node with several links here is told once per link.
    for (const NodeLink& link : nodes_) {
        link.node->ForgetPath(*this);
    }
}

}  // namespace engine
