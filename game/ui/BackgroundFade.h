// BackgroundFade: each time its object shows, its image fades in from clear to the authored alpha.
#pragma once

#include "engine/core/SceneBehaviour.h"

namespace engine {
class Image;
}

namespace game {

class BackgroundFade : public engine::SceneBehaviour {
public:
    // The image of the same template; it lives as long as this component.
    engine::Image* FadedImage = nullptr;
    float Duration = 0;
    float EndValue = 1;

    void OnEnable() override;
};

}  // namespace game
