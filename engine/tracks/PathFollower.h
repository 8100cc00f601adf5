// PathFollower: a tracer that moves itself at its speed each frame while its follow flag is on.
#pragma once

#include "engine/tracks/PathTracer.h"

namespace engine {

class PathFollower : public PathTracer {
public:
    bool Follow() const { return follow_; }
    void SetFollow(bool follow) { follow_ = follow; }
    // World units per second along Direction(); negative speeds count as 0.
    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed > 0 ? speed : 0; }

    // Moves speed x seconds when following; returns the distance actually travelled.
    float Advance(float seconds);
    // Advances by the frame's game delta.
    void Update() override;

private:
    bool follow_ = false;
    float speed_ = 1;
};

}  // namespace engine
