// AdInfo: what the mediation tells about the ad an event concerns.
#pragma once

#include <string>

namespace engine {

struct AdInfo {
    std::string AdUnitId;
    // The placement the show request named; empty before a show.
    std::string Placement;
    std::string NetworkName;
    // What the impression earned, in US dollars.
    double Revenue = 0;
};

}  // namespace engine
