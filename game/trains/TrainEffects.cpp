/*
 * Plays two short effects through the tween engine: a sideways shake of a body and a timed burst
 * of particles. Both tweens are tied to the handle of the object they act on.
 */
#include "game/trains/TrainEffects.h"

#include <cmath>
#include <numbers>

#include "engine/core/Platform.h"
#include "engine/core/SceneObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/tween/TweenEngine.h"

namespace game {

void TrainEffects::Shake(engine::SceneObject& body) {
    engine::Transform& transform = body.GetTransform();
    // This has to come before the rest position is read: a shake cut off midway would otherwise
    // leave its offset in the new rest.
    engine::Platform::Tweens().Kill(&transform, true);
    const engine::Vec3 rest = transform.LocalPosition();
    engine::Transform* shaken = &transform;
    engine::Platform::Tweens()
        .Value(0, 1, kShakeDuration,
               [shaken, rest](float t) {
                   // At t = 0.0625 the sine is 1 and the fade 0.9375, so x is off by about 0.1125.
                   const float swing = std::sin(2 * std::numbers::pi_v<float> * kShakeTurns * t);
                   shaken->SetLocalPosition(
                       {rest.x + kShakeAmplitude * (1 - t) * swing, rest.y, rest.z});
               })
        .SetEase(engine::Ease::Linear)
        .SetId(&transform)
        .SetTarget(body.Handle())
        .OnComplete([shaken, rest] { shaken->SetLocalPosition(rest); });
}

void TrainEffects::Puff(engine::ParticleSystem& puff) {
    puff.Play(false);
    engine::ParticleSystem* emitting = &puff;
    // The tween changes no value; it serves as a timer whose completion stops the emission.
    engine::Platform::Tweens()
        .Value(0, 1, kPuffDuration, [](float) {})
        .SetTarget(puff.Object().Handle())
        .OnComplete([emitting] { emitting->Stop(false); });
}

}  // namespace game
