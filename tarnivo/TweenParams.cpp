// TweenParams: applying a settings set to a tween.
#include "tarnivo/TweenParams.h"

namespace tarnivo {

const engine::TweenHandle& TweenParams::ApplyTo(const engine::TweenHandle& tween) const {
    if (curve) {
        tween.SetEase(*curve);
    } else {
        tween.SetEase(ease, overshoot, period);
    }
    if (onStart) {
        tween.OnStart(onStart);
    }
    if (onComplete) {
        tween.OnComplete(onComplete);
    }
    if (onUpdate) {
        tween.OnUpdate(onUpdate);
    }
    return tween.SetLoops(loops, loopType);
}

}  // namespace tarnivo
