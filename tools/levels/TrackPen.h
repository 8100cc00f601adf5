// TrackPen: draws a track as a walk of straights and circular arcs and gives it as evenly spaced
// points, so the spline through them keeps the arcs' radius (a centripetal spline through
// unevenly spaced points bends sharper where the spacing changes); the map maker draws every path
// with it.
#pragma once

#include <vector>

#include "engine/core/Vec2.h"

namespace tools {

class TrackPen {
public:
    // The points lie about this far apart.
    static constexpr float kStep = 0.4f;

    TrackPen(engine::Vec2 start, engine::Vec2 heading);

    void Straight(float length);
    // Turns through `angle` radians, tightest on a circle of `radius`; a positive angle turns
    // left. The bend eases in and out over kEase, so the track's curvature never jumps: a
    // spline through points where it jumps bends sharper than the circle there.
    void Turn(float angle, float radius);
    // How far to the side of its heading a Turn of `angle` ends.
    static float TurnReach(float angle, float radius);
    // Moves `lateral` to the left (negative: to the right) and ends heading as it began: two
    // opposite turns, with a straight between them when turns of up to kSteepestShift are not
    // enough.
    void Shift(float lateral, float radius);
    // How far along the heading a Shift of `lateral` runs.
    static float ShiftLength(float lateral, float radius);
    // A straight to `end`, which lies ahead; the last point is `end` exactly.
    void StraightTo(engine::Vec2 end);

    // Makes the place the pen stands on one of the points (a node's), and gives its number for
    // PointOf. The start is mark 0; the end is a point too.
    int Mark();
    engine::Vec2 Position() const { return walk_.back(); }

    // The points of the track: between two marks (and the ends) evenly spaced along the walk.
    std::vector<engine::Vec2> Points() const;
    // The index among Points of mark `mark`; the last point for the end.
    int PointOf(int mark) const;

    // The steepest a Shift turns away from its heading: 60 degrees.
    static constexpr float kSteepestShift = 1.0471976f;
    // The length over which a turn's curvature grows from nothing to the circle's.
    static constexpr float kEase = 1.5f;

private:
    void Add(engine::Vec2 point);
    // The walk's places between marks, as cumulative lengths.
    std::vector<std::size_t> Sections() const;
    // Turn angle and straight length of a Shift of |lateral|.
    static void ShiftParts(float lateral, float radius, float& angle, float& straight);
    // Where a pen starting at the origin heading up stands after `draw`.
    template <class Draw>
    static engine::Vec2 Trial(Draw draw);

    // The walk in short steps, and the indices of the marks in it.
    std::vector<engine::Vec2> walk_;
    std::vector<std::size_t> marks_{0};
    engine::Vec2 heading_;
};

}  // namespace tools
