// SplinePath: a smooth track through control points (centripetal Catmull-Rom), open or closed.
// A position on it is a percent from 0 to 1 of its arc length, so percent and distance convert
// linearly; the arc-length table is baked whenever the points change, never per query.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/SceneBehaviour.h"
#include "engine/core/Vec3.h"
#include "engine/tracks/PathDirection.h"

namespace engine {

class TrackNode;

class SplinePath : public SceneBehaviour {
public:
    SplinePath() = default;
    // Lets go of its nodes, also when its object never became active.
    ~SplinePath() override;

    // A node connection that sits on this path, with its point's percent.
    struct NodeLink {
        TrackNode* node = nullptr;
        int connection = 0;
        int pointIndex = 0;
        double percent = 0;
    };

    // Points are local to the path object. The path is closed when `closed` is set or when the
    // last of three or more points repeats the first; a repeated closing point is kept as the
    // last point (at percent 1), so point indices stay as authored.
    void SetPoints(std::vector<Vec3> points, bool closed = false);
    // A path closed by a repeated point stays closed.
    void SetClosed(bool closed);
    const std::vector<Vec3>& Points() const { return points_; }
    int PointCount() const { return static_cast<int>(points_.size()); }
    bool IsClosed() const { return closed_; }

    // World units: local arc length times the object's scale along x (paths scale uniformly).
    float Length() const;
    double PointPercent(int index) const;
    float PercentToDistance(double percent) const;
    double DistanceToPercent(float distance) const;
    float LengthBetween(double fromPercent, double toPercent) const;

    // World position and unit forward direction (the way percents grow) at a percent.
    struct Sample {
        Vec3 position;
        Vec3 forward;
    };
    Vec3 EvaluatePosition(double percent) const;
    Vec3 EvaluateForward(double percent) const { return Evaluate(percent).forward; }
    // Both at once, for the price of one.
    Sample Evaluate(double percent) const;

    // Travel over the whole path from a full percent; stops at 0 or 1 and reports the distance
    // actually travelled in `moved`.
    double Travel(double fromPercent, float distance, PathDirection direction,
                  float* moved = nullptr) const;

    // The node connections on this path, ordered by percent; bumps Revision when it changes.
    const std::vector<NodeLink>& Nodes() const { return nodes_; }
    // Changes whenever the points or the nodes change, so tracers know to rebuild.
    std::uint32_t Revision() const { return revision_; }

private:
    friend class TrackNode;

    // Cubic Hermite form of one centripetal Catmull-Rom segment.
    struct Segment {
        Vec3 p1, p2, m1, m2;
    };

    void AttachNode(TrackNode& node, int connection, int pointIndex);
    void DetachNode(const TrackNode& node);
    void Bake();
    void BakeNodePercents();
    int RingCount() const;
    Vec3 Control(int index) const;
    double LocalLength() const { return cumulative_.empty() ? 0.0 : cumulative_.back(); }
    float Scale() const;
    // The segment and its curve parameter at a percent.
    void Locate(double percent, int& segment, double& t) const;
    void BakeLookup();
    // The first sample whose length is past `d`, as std::upper_bound over the table gives it.
    std::size_t FirstSamplePast(double d) const;
    Vec3 LocalPosition(double percent) const;

    std::vector<Vec3> points_;
    bool closed_ = false;
    bool closingDuplicate_ = false;
    std::vector<Segment> segments_;
    // Local arc length at each sample; kSamplesPerSegment samples per segment plus the end.
    std::vector<double> cumulative_;
    // For equal stretches of the length, one a sample: the first sample past the stretch's
    // start, so a lookup searches a few samples instead of the whole table.
    std::vector<std::uint32_t> firstSampleAt_;
    double stretch_ = 0;
    std::vector<NodeLink> nodes_;
    std::uint32_t revision_ = 0;
};

}  // namespace engine
