// AdError: why the mediation could not load or show an ad.
#pragma once

#include <string>

namespace engine {

struct AdError {
    // The mediation had no ad to offer for the unit.
    static constexpr int kNoFill = 204;
    // The load itself went wrong.
    static constexpr int kLoadFailed = -1;
    // A show was asked for while no ad of the unit was ready.
    static constexpr int kNotReady = -2;
    // The ad was ready but could not be put on screen.
    static constexpr int kDisplayFailed = -3;

    int Code = 0;
    std::string Message;
};

}  // namespace engine
