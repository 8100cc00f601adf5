// LocalMediationSettings: how the local mediation behaves, so testers and tests can force each
// outcome of a rewarded video: how long a load takes, how often it fills or fails, how often a
// show fails, how long a video plays, and the seed of its dice.
#pragma once

#include <cstdint>

#include "engine/core/Json.h"

namespace engine {

struct LocalMediationSettings {
    static constexpr float kDefaultLoadDelay = 1.0f;
    static constexpr float kDefaultFillRate = 1.0f;
    static constexpr float kDefaultLoadFailureRate = 0.0f;
    static constexpr float kDefaultShowFailureRate = 0.0f;
    static constexpr float kDefaultVideoLength = 5.0f;
    static constexpr int kDefaultSeed = 1;

    // Real seconds from a load request to its outcome.
    float LoadDelay = kDefaultLoadDelay;
    // The share of sound loads that get a video; the others report no fill.
    float FillRate = kDefaultFillRate;
    // The share of loads that fail outright, before fill is asked.
    float LoadFailureRate = kDefaultLoadFailureRate;
    // The share of shows of a ready video that fail to display.
    float ShowFailureRate = kDefaultShowFailureRate;
    // Real seconds a video plays before its reward is earned.
    float VideoLength = kDefaultVideoLength;
    std::uint32_t Seed = kDefaultSeed;

    // {"loadDelay": s, "fillRate": 0..1, "loadFailureRate": 0..1, "showFailureRate": 0..1,
    //  "videoLength": s, "seed": n}, every field optional. A value out of range or of the wrong
    // kind, and a field nobody knows, gets one warning naming it; the value keeps its default.
    // `context` begins every warning, e.g. the file the settings come from.
    static LocalMediationSettings Read(const Json& fields, const std::string& context);
};

}  // namespace engine
