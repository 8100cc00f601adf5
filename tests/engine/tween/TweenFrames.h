// TweenFrames: a tween engine on a clock of its own, stepped frame by frame as the runtime steps
// it, for the tween and sequence tests.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/FrameTime.h"
#include "engine/tween/TweenEngine.h"

namespace engine {

struct TweenFrames : ::testing::Test {
    TweenEngine tweens;
    FrameTime time;

    void Frame(float dt) {
        time.Advance(dt);
        tweens.Tick(time);
    }
    void Frames(int count, float dt) {
        for (int i = 0; i < count; ++i) {
            Frame(dt);
        }
    }
};

}  // namespace engine
