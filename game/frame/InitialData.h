// InitialData: the start-up records authored on the bootstrapper and handed to the states.
#pragma once

#include "game/services/SoundData.h"

namespace engine {
class SceneObject;
}

namespace game {

struct UIInitialData {
    // Parent of every view; lives under the bootstrapper, so it survives scene loads.
    engine::SceneObject* UIParent = nullptr;
};

struct InitialData {
    UIInitialData UIData;
    game::SoundData SoundData;
};

}  // namespace game
