// TapTarget: the train a tap is aimed at, named as a player sees it: the train spawned index-th
// on start trail t, or the train parked at waiting place p.
#pragma once

#include <compare>
#include <string>

namespace tools {

struct TapTarget {
    enum class Kind { Trail, WaitingPlace };

    Kind Where = Kind::Trail;
    int Trail = 0;
    int Index = 0;
    int Place = 0;

    static TapTarget OnTrail(int trail, int index) { return {Kind::Trail, trail, index, 0}; }
    static TapTarget AtPlace(int place) { return {Kind::WaitingPlace, 0, 0, place}; }

    // "trail 1 index 0", "waiting place 2".
    std::string ToString() const {
        return Where == Kind::Trail
                   ? "trail " + std::to_string(Trail) + " index " + std::to_string(Index)
                   : "waiting place " + std::to_string(Place);
    }

    auto operator<=>(const TapTarget&) const = default;
};

// A tap at a frame of the level's virtual clock, counted from the level's start.
struct TimedTap {
    long Frame = 0;
    TapTarget Target;

    bool operator==(const TimedTap&) const = default;
};

}  // namespace tools
