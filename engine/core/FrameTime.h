// FrameTime: the clocks of one frame. Game time follows the time scale; unscaled time does not.
#pragma once

#include <cstdint>

namespace engine {

// Which clock a timed thing runs on.
enum class TimeKind { Game, Unscaled };

struct FrameTime {
    static constexpr float kFixedStep = 1.0f / 60.0f;

    float deltaTime = 0;          // game seconds of this frame (scaled)
    float unscaledDeltaTime = 0;  // real seconds of this frame
    double time = 0;              // game seconds since start
    double unscaledTime = 0;      // real seconds since start
    float timeScale = 1;
    std::uint64_t frameCount = 0;

    float Delta(TimeKind kind) const {
        return kind == TimeKind::Game ? deltaTime : unscaledDeltaTime;
    }
    double Now(TimeKind kind) const { return kind == TimeKind::Game ? time : unscaledTime; }

    // Moves the clocks on by one frame of `realSeconds`.
    void Advance(float realSeconds) {
        unscaledDeltaTime = realSeconds;
        deltaTime = realSeconds * timeScale;
        unscaledTime += realSeconds;
        time += deltaTime;
        ++frameCount;
    }
};

}  // namespace engine
