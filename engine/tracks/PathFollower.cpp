// PathFollower: per-frame advance on the game clock.
#include "engine/tracks/PathFollower.h"

#include "engine/core/Scene.h"

namespace engine {

float PathFollower::Advance(float seconds) {
    if (!follow_ || !(seconds > 0)) {
        return 0;
    }
    return Move(speed_ * seconds);
}

void PathFollower::Update() {
    Advance(GetScene().Time().deltaTime);
}

}  // namespace engine
