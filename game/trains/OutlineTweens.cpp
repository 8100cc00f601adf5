// OutlineTweens: value tweens through the outline's getters and setters.
#include "game/trains/OutlineTweens.h"

#include "engine/core/Platform.h"
#include "engine/core/SceneObject.h"
#include "engine/fx/OutlineEffect.h"
#include "engine/tween/TweenEngine.h"

namespace game {

// Builds tweens that read the outline's present value as they go and write back through its
// setters, and ends them by target. The callbacks hold the outline by reference, so a tween must
// not outlive it.
engine::TweenHandle TweenOutlineColor(engine::OutlineEffect& outline, engine::Color to,
                                      float duration) {
    engine::TweenHandle tween = engine::Platform::Tweens().To(
        [&outline] { return outline.OutlineColor(); },
        [&outline](engine::Color c) { outline.SetOutlineColor(c); }, to, duration);
    // The two targets do different jobs: the outline's address is what KillOutlineTweens matches,
    // and the object's handle ties the tween to the object.
    tween.SetTarget(&outline).SetTarget(outline.Object().Handle());
    return tween;
}

engine::TweenHandle TweenOutlineWidth(engine::OutlineEffect& outline, float to, float duration) {
    engine::TweenHandle tween = engine::Platform::Tweens().To(
        [&outline] { return outline.OutlineWidth(); },
        [&outline](float w) { outline.SetOutlineWidth(w); }, to, duration);
    tween.SetTarget(&outline).SetTarget(outline.Object().Handle());
    return tween;
}

void KillOutlineTweens(engine::OutlineEffect& outline) {
    // Colour and width tweens share this target, so one call ends both.
    engine::Platform::Tweens().Kill(&outline);
}

}  // namespace game
