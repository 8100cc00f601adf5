// PathTracer: a position on a SplinePath within a clip range, and moves along it by distance.
// Percents here are clipped (0 at ClipFrom, 1 at ClipTo) unless a name says "full". The tracer
// keeps no samples of its own: it reads the path's baked table and rebuilds what it caches
// whenever the path's Revision changes.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/ObjectHandle.h"
#include "engine/core/SceneBehaviour.h"
#include "engine/core/Vec3.h"
#include "engine/tracks/PassedNode.h"
#include "engine/tracks/PathDirection.h"

namespace engine {

class SplinePath;

class PathTracer : public SceneBehaviour {
public:
    // The path, or nullptr when none is set or its object was destroyed.
    SplinePath* Path() const;
    // Keeps the full percent; nullptr takes the tracer off any path.
    void SetPath(SplinePath* path);
    // Takes in a change of the path's points or nodes at once, and keeps the percent in range.
    void RebuildImmediate();

    PathDirection Direction() const { return direction_; }
    void SetDirection(PathDirection direction) { direction_ = direction; }
    // With loop on, Move wraps round a closed path whose clip range is the whole path.
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    // Whether the object is turned to face the way it travels when it is placed.
    void SetApplyRotation(bool apply) { applyRotation_ = apply; }

    double ClipFrom() const { return clipFrom_; }
    double ClipTo() const { return clipTo_; }
    // Full percents; the two are put in order and into 0..1.
    void SetClipRange(double from, double to);
    double ClipPercent(double fullPercent) const;
    double UnclipPercent(double clippedPercent) const;

    double Percent() const { return ClipPercent(percent_); }
    double FullPercent() const { return percent_; }
    // Places the tracer and its object; reports nothing (no nodes, no callbacks).
    void SetPercent(double clippedPercent);

    // Where travelling `distance` from a clipped percent ends, bounded by the clip range; with
    // `loop` a closed full-range path wraps round. `moved` gets the distance actually travelled.
    double Travel(double fromPercent, float distance, PathDirection direction,
                  float* moved = nullptr, bool loop = false) const;
    // Moves along Direction() by up to `distance`, places the object, then raises, in order:
    // OnEndReached or OnBeginningReached (when a bound was reached or wrapped past),
    // OnMotionApplied, and OnNodePassed with every node connection passed, in the order passed.
    // Returns the distance actually travelled. Handlers may change the path, direction and
    // percent, but must not call Move from inside a handler.
    float Move(float distance);

    Vec3 Position() const;
    // Length of the clipped range in world units.
    float ClippedLength() const;

    Event<> OnMotionApplied;
    Event<std::span<const PassedNode>> OnNodePassed;
    Event<double> OnEndReached;        // carries the clipped percent after the move
    Event<double> OnBeginningReached;  // carries the clipped percent after the move

private:
    struct WalkResult {
        double percent = 0;  // full
        double moved = 0;
        bool reachedEnd = false;
        bool reachedBeginning = false;
    };

    WalkResult Walk(double fromFull, double distance, PathDirection direction, bool loop,
                    std::vector<PassedNode>* passed) const;
    bool CanLoop() const;
    void CollectNodes(double fromFull, double toFull, bool forward,
                      std::vector<PassedNode>& passed) const;
    void ApplyMotion();

    SplinePath* path_ = nullptr;
    ObjectHandle pathObject_;
    std::uint32_t revision_ = 0;
    double percent_ = 0;  // full
    double clipFrom_ = 0;
    double clipTo_ = 1;
    PathDirection direction_ = PathDirection::Forward;
    bool loop_ = false;
    bool applyRotation_ = true;
    std::vector<PassedNode> passed_;
};

}  // namespace engine
