// PathTracer: bounded and looping travel by distance, with the node connections passed.
#include "engine/tracks/PathTracer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/SceneObject.h"
#include "engine/tracks/SplinePath.h"

namespace engine {
namespace {

// A node counts as passed by the one step whose end lies within this of it or beyond it, so
// rounding in percent conversions can neither skip a node nor report it twice.
constexpr double kNodeEpsilon = 1e-9;
constexpr float kRadiansToDegrees = 180.0f / std::numbers::pi_v<float>;

}  // namespace

// The handle decides whether path_ may still be used: once the path's object is destroyed the raw
// pointer dangles, so the other methods come through here instead of reading path_.
SplinePath* PathTracer::Path() const {
    return pathObject_.Alive() ? path_ : nullptr;
}

// Does not place the object on the new path; that waits for the next SetPercent or a Move that
// travels.
void PathTracer::SetPath(SplinePath* path) {
    path_ = path;
    pathObject_ = path ? path->Object().Handle() : ObjectHandle{};
    RebuildImmediate();
}

void PathTracer::RebuildImmediate() {
    const SplinePath* path = Path();
    revision_ = path ? path->Revision() : 0;
    percent_ = std::clamp(percent_, clipFrom_, clipTo_);
}

// Reversed bounds are swapped, so 0.8 and 0.2 give 0.2 to 0.8. The percent is pulled inside the
// new range, but the object stays where it is until it is next placed.
void PathTracer::SetClipRange(double from, double to) {
    from = std::clamp(from, 0.0, 1.0);
    to = std::clamp(to, 0.0, 1.0);
    clipFrom_ = std::min(from, to);
    clipTo_ = std::max(from, to);
    percent_ = std::clamp(percent_, clipFrom_, clipTo_);
}

// With a clip of 0.2 to 0.6, full 0.3 becomes 0.1 / 0.4 = 0.25. An empty range gives 0 instead of
// dividing by zero.
double PathTracer::ClipPercent(double fullPercent) const {
    const double range = clipTo_ - clipFrom_;
    return range > 0 ? std::clamp((fullPercent - clipFrom_) / range, 0.0, 1.0) : 0.0;
}

double PathTracer::UnclipPercent(double clippedPercent) const {
    return clipFrom_ + std::clamp(clippedPercent, 0.0, 1.0) * (clipTo_ - clipFrom_);
}

void PathTracer::SetPercent(double clippedPercent) {
    percent_ = UnclipPercent(clippedPercent);
    ApplyMotion();
}

bool PathTracer::CanLoop() const {
    const SplinePath* path = Path();
    return path && path->IsClosed() && clipFrom_ <= 0 && clipTo_ >= 1;
}

// Runs the same walk as Move but passes no node list and stores nothing, so it can look ahead
// without moving the tracer.
double PathTracer::Travel(double fromPercent, float distance, PathDirection direction, float* moved,
                          bool loop) const {
    const WalkResult walk = Walk(UnclipPercent(fromPercent), distance, direction, loop, nullptr);
    if (moved) {
        *moved = static_cast<float>(walk.moved);
    }
    return ClipPercent(walk.percent);
}

// Travels in legs, each ending at the clip bound ahead or where the distance runs out. On a
// looping path of length 100, going 30 forward from 0.9 takes a leg of 10 to the end, wraps to 0,
// then a leg of 20 to 0.2; moved is 30 and reachedEnd is set.
PathTracer::WalkResult PathTracer::Walk(double fromFull, double distance, PathDirection direction,
                                        bool loop, std::vector<PassedNode>* passed) const {
    WalkResult walk;
    walk.percent = std::clamp(fromFull, clipFrom_, clipTo_);
    const SplinePath* path = Path();
    if (!path || !(distance > 0) || clipTo_ <= clipFrom_) {
        return walk;
    }
    const double length = path->Length();
    if (length <= 0) {
        return walk;
    }
    const bool forward = direction == PathDirection::Forward;
    const double sign = forward ? 1.0 : -1.0;
    const bool wrap = loop && CanLoop();
    double remaining = distance;
    double percent = walk.percent;
    while (remaining > 0) {
        const double bound = forward ? clipTo_ : clipFrom_;
        const double room = std::abs(bound - percent) * length;
        const double step = std::min(room, remaining);
        if (step > 0) {
            // The bound is assigned exactly, not computed, because the comparison with it below
            // decides between stopping and wrapping, and rounding could leave the percent just
            // short.
            double next = step >= room ? bound : percent + sign * step / length;
            next = forward ? std::min(next, bound) : std::max(next, bound);
            if (passed) {
                CollectNodes(percent, next, forward, *passed);
            }
            percent = next;
            walk.moved += step;
            remaining -= step;
        }
        if (percent != bound) {
            break;
        }
        // Only a leg that travelled reports the bound, so starting on it and heading outwards
        // raises nothing. A looping leg that lands exactly on the end still wraps, so the walk
        // then finishes at 0, not 1.
        if (step > 0) {
            (forward ? walk.reachedEnd : walk.reachedBeginning) = true;
        }
        if (!wrap) {
            break;
        }
        // On a loop both bounds are the same place: carry on from the other one.
        percent = forward ? clipFrom_ : clipTo_;
    }
    walk.percent = percent;
    return walk;
}

// Adds the nodes of one leg, leaving out its start and including its end, so a node where one move
// stops is not reported again by the next.
void PathTracer::CollectNodes(double fromFull, double toFull, bool forward,
                              std::vector<PassedNode>& passed) const {
    const SplinePath& path = *Path();
    const bool closed = path.IsClosed();
    // Sorting stops here, since nodes of earlier legs come first whatever their percent: after a
    // wrap, 0.95 rightly precedes 0.1.
    const std::size_t first = passed.size();
    for (const SplinePath::NodeLink& link : path.Nodes()) {
        double q = link.percent;
        if (q < 0) {
            continue;
        }
        // On a closed path the first point is also the end of the loop, and the other way round.
        if (closed && forward && q == 0) {
            // A leg leaves out its start, so at 0 this point would be missed going forward; at 1
            // it is met as the lap closes.
            q = 1;
        } else if (closed && !forward && q == 1) {
            q = 0;
        }
        // Needed besides the hit test, whose tolerance could let in a node just past the clip
        // bound.
        if (q < clipFrom_ || q > clipTo_) {
            continue;
        }
        // For a forward leg from 0.2 to 0.5, a node at 0.5 is hit; the next leg, starting at 0.5,
        // needs more than 0.5 plus the tolerance and skips it.
        const bool hit = forward ? q > fromFull + kNodeEpsilon && q <= toFull + kNodeEpsilon
                                 : q < fromFull - kNodeEpsilon && q >= toFull - kNodeEpsilon;
        if (!hit) {
            continue;
        }
        passed.push_back({link.node, link.connection, link.pointIndex, q});
        // Keep this leg in travel order; links are few, so insertion is the cheapest sort.
        for (std::size_t i = passed.size() - 1; i > first; --i) {
            // The comparison is strict, so nodes at the same percent keep the order the path lists
            // them in.
            const bool later = forward ? passed[i - 1].percent > passed[i].percent
                                       : passed[i - 1].percent < passed[i].percent;
            if (!later) {
                break;
            }
            std::swap(passed[i - 1], passed[i]);
        }
    }
}

float PathTracer::Move(float distance) {
    const SplinePath* path = Path();
    if (!path) {
        return 0;
    }
    if (path->Revision() != revision_) {
        RebuildImmediate();
    }
    passed_.clear();
    passed_.reserve(path->Nodes().size());
    const WalkResult walk = Walk(percent_, distance, direction_, loop_, &passed_);
    // Without travel the object is not placed again and no event is raised.
    if (!(walk.moved > 0)) {
        return 0;
    }
    // The percent and the transform are updated before any event, so handlers see the tracer where
    // the move ended.
    percent_ = walk.percent;
    ApplyMotion();
    if (walk.reachedEnd) {
        OnEndReached.Invoke(Percent());
    }
    if (walk.reachedBeginning) {
        OnBeginningReached.Invoke(Percent());
    }
    OnMotionApplied.Invoke();
    if (!passed_.empty()) {
        // The span views passed_ itself, which a nested Move would clear while handlers are still
        // reading it.
        OnNodePassed.Invoke(std::span<const PassedNode>(passed_));
    }
    return static_cast<float>(walk.moved);
}

Vec3 PathTracer::Position() const {
    const SplinePath* path = Path();
    return path ? path->EvaluatePosition(percent_) : GetTransform().Position();
}

float PathTracer::ClippedLength() const {
    const SplinePath* path = Path();
    return path ? static_cast<float>((clipTo_ - clipFrom_) * path->Length()) : 0.0f;
}

void PathTracer::ApplyMotion() {
    const SplinePath* path = Path();
    if (!path) {
        return;
    }
    const SplinePath::Sample at = path->Evaluate(percent_);
    Transform& transform = GetTransform();
    transform.SetPosition(at.position);
    if (!applyRotation_) {
        return;
    }
    // The way of travel: the path's forward, turned round when going backward.
    const Vec3 forward = direction_ == PathDirection::Backward ? at.forward * -1.0f : at.forward;
    // A forward with almost no ground part has no usable heading, so the old rotation stays.
    // Otherwise, travel along +x gives atan2(-1, 0), which is -90 degrees.
    if (forward.Ground().Length() > 1e-6f) {
        // Rotation 0 faces +y; positive angles turn towards -x.
        transform.SetRotation(std::atan2(-forward.x, forward.y) * kRadiansToDegrees);
    }
}

}  // namespace engine
