// InputData: the start-up record of the tap's pick: the physics layers that hold the level's
// tappable content. The camera is the level scene's own, the one its world is drawn through.
#pragma once

#include <cstdint>

namespace game {

struct InputData {
    // Trains, wagons and the offered waiting place are on layer 3.
    static constexpr std::uint32_t kDefaultContentLayers = 1u << 3;

    std::uint32_t ContentLayers = kDefaultContentLayers;
};

}  // namespace game
