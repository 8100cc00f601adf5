// TrainEffects: the feel of a train, drawn on its parts' looks only, never on the objects the
// rules move or test: a refused tap shakes each body across the track, and a train that sets
// off gives a puff of steam. On game time, on the tween engine.
#pragma once

namespace engine {
class ParticleSystem;
class SceneObject;
}  // namespace engine

namespace game {

class TrainEffects {
public:
    static constexpr float kShakeDuration = 0.35f;
    static constexpr float kShakeAmplitude = 0.12f;
    static constexpr float kShakeTurns = 4;
    static constexpr float kPuffDuration = 0.15f;

    // `body` is a look child of a train part; a shake still running ends first, at rest.
    static void Shake(engine::SceneObject& body);
    // Emits for a moment, then lets the puff drift out.
    static void Puff(engine::ParticleSystem& puff);
};

}  // namespace game
