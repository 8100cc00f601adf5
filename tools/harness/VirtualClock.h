// VirtualClock: runs fixed frames of the virtual clock through a world's own step, for the test
// worlds and the game harness alike.
#pragma once

#include "engine/core/FrameTime.h"

namespace game::VirtualClock {

// The frames in `seconds`, rounded to the nearest.
inline int FramesIn(float seconds) {
    return static_cast<int>(seconds / engine::FrameTime::kFixedStep + 0.5f);
}

template <class Step>
void Run(Step step, float seconds) {
    for (int i = FramesIn(seconds); i > 0; --i) {
        step();
    }
}

// Steps until `condition` holds, for at most `seconds`; true if it held.
template <class Step, class Condition>
bool RunUntil(Step step, Condition condition, float seconds) {
    const int frames = static_cast<int>(seconds / engine::FrameTime::kFixedStep);
    for (int i = 0; i < frames; ++i) {
        if (condition()) {
            return true;
        }
        step();
    }
    return condition();
}

}  // namespace game::VirtualClock
