// Bridge: one allowed crossing of a junction switch, from connection a to connection b.
#pragma once

namespace engine {

struct Bridge {
    // The path direction a train must have to take the bridge; None never matches.
    enum class Direction : int { Forward = 1, Backward = -1, None = 0 };

    bool active = true;
    int a = 0;
    Direction aDirection = Direction::None;
    int b = 0;
    Direction bDirection = Direction::None;
};

}  // namespace engine
