// InputData: the start-up record of the tap's pick: the physics layers that hold the level's
// tappable content and how far from a train a tap still picks it. The camera is the level scene's
// own, the one its world is drawn through.
#pragma once

#include <cstdint>

namespace game {

struct InputData {
    // Trains, wagons and the offered waiting place are on layer 3.
    static constexpr std::uint32_t kDefaultContentLayers = 1u << 3;

    // The screen's width in dp, whatever its pixels: the reference 1080 is three pixels a dp.
    static constexpr float kScreenWidthDp = 360;
    // A tap picks the nearest train within this many dp, so a finger need not land on it.
    static constexpr float kDefaultPickRadiusDp = 48;

    std::uint32_t ContentLayers = kDefaultContentLayers;
    float PickRadiusDp = kDefaultPickRadiusDp;
};

}  // namespace game
