// MoveUp: a short-lived effect that rises, blinks in and out, and removes its own object 0.9 s
// after it starts, before the rise has finished.
#pragma once

#include "engine/core/SceneBehaviour.h"

namespace engine {
class Image;
}

namespace game {

class MoveUp : public engine::SceneBehaviour {
public:
    static constexpr float kRise = 500;
    static constexpr float kRiseDuration = 1;
    static constexpr float kBlinkDuration = 0.3f;

    // The image that blinks; by default the one on the same object. It lives with the object.
    engine::Image* BlinkingImage = nullptr;

    void OnStart() override;
};

}  // namespace game
