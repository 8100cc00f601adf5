// TrackPen: straights and arcs as points along the walk.
#include "tools/levels/TrackPen.h"

#include <algorithm>
#include <cmath>

namespace tools {
namespace {

// The walk's own step: fine beside the points' spacing, so evenly spaced points lie on it.
constexpr float kWalkStep = 0.05f;
// Shift and ShiftLength share this limit, so a shift that draws nothing also reports no length.
constexpr float kNoShift = 1e-3f;

// Rounding up keeps each step no longer than `step`: a length of 1 at 0.4 gives 3 steps of a
// third. The minimum of one keeps callers from dividing by zero on an empty length.
int StepsFor(float length, float step) {
    return std::max(1, static_cast<int>(std::ceil(length / step)));
}

}  // namespace

TrackPen::TrackPen(engine::Vec2 start, engine::Vec2 heading) : walk_{start}, heading_(heading) {
    // The heading must have length one, since Straight multiplies it by a distance; a zero heading
    // becomes straight up.
    const float length = heading.Length();
    heading_ = length > 0 ? heading * (1 / length) : engine::Vec2{0, 1};
}

void TrackPen::Add(engine::Vec2 point) {
    walk_.push_back(point);
}

int TrackPen::Mark() {
    // Marking twice without moving gives the same number again, so no section between two marks is
    // empty.
    if (marks_.back() != walk_.size() - 1) {
        marks_.push_back(walk_.size() - 1);
    }
    return static_cast<int>(marks_.size()) - 1;
}

std::vector<std::size_t> TrackPen::Sections() const {
    std::vector<std::size_t> ends = marks_;
    if (ends.back() != walk_.size() - 1) {
        ends.push_back(walk_.size() - 1);
    }
    return ends;
}

// Each section is divided on its own, so every marked place comes out as a point and the spacing
// differs slightly from one section to the next.
std::vector<engine::Vec2> TrackPen::Points() const {
    const std::vector<std::size_t> ends = Sections();
    std::vector<engine::Vec2> points{walk_.front()};
    for (std::size_t s = 1; s < ends.size(); ++s) {
        // Lengths along this section of the walk.
        std::vector<float> along{0};
        for (std::size_t i = ends[s - 1] + 1; i <= ends[s]; ++i) {
            along.push_back(along.back() + (walk_[i] - walk_[i - 1]).Length());
        }
        const int steps = StepsFor(along.back(), kStep);
        std::size_t i = 0;
        for (int k = 1; k < steps; ++k) {
            const float target = along.back() * static_cast<float>(k) / static_cast<float>(steps);
            // Targets grow with k, so `i` carries on from the last one; they stay below the
            // section's full length, which keeps i + 1 in range.
            while (along[i + 1] < target) {
                ++i;
            }
            const float span = along[i + 1] - along[i];
            const float f = span > 0 ? (target - along[i]) / span : 0;
            const engine::Vec2 a = walk_[ends[s - 1] + i];
            const engine::Vec2 b = walk_[ends[s - 1] + i + 1];
            points.push_back(a + (b - a) * f);
        }
        points.push_back(walk_[ends[s]]);
    }
    return points;
}

// Adds up the steps of the sections before the mark, by the same StepsFor as Points, and the two
// must stay alike. With sections 1 and 1.9 long, mark 2 is point 3 + 5 = 8.
int TrackPen::PointOf(int mark) const {
    const std::vector<std::size_t> ends = Sections();
    int index = 0;
    for (int s = 1; s < static_cast<int>(ends.size()) && s <= mark; ++s) {
        float length = 0;
        for (std::size_t i = ends[static_cast<std::size_t>(s) - 1] + 1;
             i <= ends[static_cast<std::size_t>(s)]; ++i) {
            length += (walk_[i] - walk_[i - 1]).Length();
        }
        index += StepsFor(length, kStep);
    }
    return index;
}

void TrackPen::Straight(float length) {
    if (length <= 0) {
        return;
    }
    const engine::Vec2 from = Position();
    const int steps = StepsFor(length, kWalkStep);
    for (int i = 1; i <= steps; ++i) {
        Add(from + heading_ * (length * static_cast<float>(i) / static_cast<float>(steps)));
    }
}

void TrackPen::Turn(float angle, float radius) {
    if (angle == 0 || radius <= 0) {
        return;
    }
    // Curvature rises over kEase, holds, and falls over kEase; a small turn only rises and falls.
    const float most = 1 / radius;
    const float turn = std::abs(angle);
    // The turn equals peak * (kEase + hold). At radius 2, a turn of 1.571 has peak 0.5, hold 1.642
    // and length 4.642; a turn of 0.3 reaches only peak 0.2 and holds for nothing.
    const float peak = std::min(most, turn / kEase);
    const float hold = (turn - peak * kEase) / peak;
    const float length = 2 * kEase + hold;
    const float side = angle > 0 ? 1.0f : -1.0f;
    const auto curvature = [&](float s) {
        if (s < kEase) {
            return peak * s / kEase;
        }
        if (s > kEase + hold) {
            return peak * (length - s) / kEase;
        }
        return peak;
    };
    const int steps = StepsFor(length, kWalkStep);
    const float ds = length / static_cast<float>(steps);
    float heading = std::atan2(heading_.y, heading_.x);
    const float end = heading + angle;
    for (int i = 0; i < steps; ++i) {
        // Each step runs along the heading at its middle, which follows the bend more closely than
        // the heading at its start would.
        const float middle =
            heading + side * curvature((static_cast<float>(i) + 0.5f) * ds) * ds / 2;
        Add(Position() + engine::Vec2{std::cos(middle), std::sin(middle)} * ds);
        heading += side * curvature((static_cast<float>(i) + 0.5f) * ds) * ds;
    }
    // Set from the wanted angle, not the summed one, so rounding over many steps does not tilt
    // what follows.
    heading_ = {std::cos(end), std::sin(end)};
}

template <class Draw>
engine::Vec2 TrackPen::Trial(Draw draw) {
    TrackPen pen({0, 0}, {0, 1});
    draw(pen);
    return pen.Position();
}

// A trial pen heads straight up, so its x is the distance to the side and its y the distance
// ahead.
float TrackPen::TurnReach(float angle, float radius) {
    return std::abs(Trial([&](TrackPen& pen) { pen.Turn(angle, radius); }).x);
}

void TrackPen::ShiftParts(float lateral, float radius, float& angle, float& straight) {
    const float reach = std::abs(lateral);
    const auto sideways = [&](float turn) {
        return std::abs(Trial([&](TrackPen& pen) {
                            pen.Turn(turn, radius);
                            pen.Turn(-turn, radius);
                        }).x);
    };
    const float steepestReach = sideways(kSteepestShift);
    straight = 0;
    if (reach >= steepestReach) {
        angle = kSteepestShift;
        // At 60 degrees each unit of straight gains 0.866 to the side, so one missing unit takes
        // about 1.155.
        straight = (reach - steepestReach) / std::sin(kSteepestShift);
        return;
    }
    float low = 0;
    float high = kSteepestShift;
    constexpr int kHalvings = 30;
    // The sideways reach grows with the angle, so halving the range closes in on the angle that
    // gives `reach`.
    for (int i = 0; i < kHalvings; ++i) {
        angle = (low + high) / 2;
        (sideways(angle) < reach ? low : high) = angle;
    }
    angle = (low + high) / 2;
}

float TrackPen::ShiftLength(float lateral, float radius) {
    if (std::abs(lateral) < kNoShift) {
        return 0;
    }
    return Trial([&](TrackPen& pen) { pen.Shift(lateral, radius); }).y;
}

void TrackPen::Shift(float lateral, float radius) {
    if (std::abs(lateral) < kNoShift) {
        return;
    }
    float angle = 0;
    float straight = 0;
    ShiftParts(lateral, radius, angle, straight);
    const float side = lateral > 0 ? 1.0f : -1.0f;
    Turn(angle * side, radius);
    Straight(straight);
    Turn(-angle * side, radius);
}

void TrackPen::StraightTo(engine::Vec2 end) {
    const engine::Vec2 from = Position();
    const float length = (end - from).Length();
    // A remainder shorter than a walk step moves the last place onto `end` instead of adding a
    // crowded one; a mark there keeps its index and moves too. The start is never moved. The
    // heading stays as it was, which holds as long as `end` lies straight ahead.
    if (length < kWalkStep && walk_.size() > 1) {
        walk_.back() = end;
        return;
    }
    const int steps = StepsFor(length, kWalkStep);
    for (int i = 1; i < steps; ++i) {
        Add(from + (end - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    }
    Add(end);
}

}  // namespace tools
