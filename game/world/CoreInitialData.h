// CoreInitialData: the authored record of the level entry point: where level maps are built.
#pragma once

namespace engine {
class Transform;
}

namespace game {

struct CoreInitialData {
    // The parent of every map object; an object of the game scene that outlives its maps.
    engine::Transform* GameplayParent = nullptr;
};

}  // namespace game
