// PulsatingImage: breathes its object's scale between two factors of the authored scale, on game
// time, so it rests while the game is paused.
#pragma once

#include "engine/core/SceneBehaviour.h"
#include "engine/core/Vec3.h"

namespace game {

class PulsatingImage : public engine::SceneBehaviour {
public:
    static constexpr float kDefaultMinScale = 0.95f;
    static constexpr float kDefaultMaxScale = 1.05f;
    // Radians per second: one pulse lasts 2π / 1.5 ≈ 4.19 s.
    static constexpr float kDefaultPulseSpeed = 1.5f;

    float MinScale = kDefaultMinScale;
    float MaxScale = kDefaultMaxScale;
    float PulseSpeed = kDefaultPulseSpeed;

    void OnStart() override;
    void Update() override;

private:
    engine::Vec3 originalScale_ = engine::Vec3::One();
};

}  // namespace game
