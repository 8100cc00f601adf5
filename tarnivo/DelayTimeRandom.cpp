// DelayTimeRandom: the step tween with a freshly drawn duration.
#include "tarnivo/DelayTimeRandom.h"

#include <algorithm>

#include "engine/core/Platform.h"
#include "engine/tween/TweenEngine.h"

namespace tarnivo {

// Tweens a value from 0 to 1 over the drawn time. The distribution needs its lower bound first, so
// From 3 and To 1 still draw between 1 and 3 seconds. The callback holds `this`: the step must
// outlive its tween.
engine::TweenHandle DelayTimeRandom::GetTweenAnimation() {
    std::uniform_real_distribution<float> seconds(std::min(From, To), std::max(From, To));
    const engine::TweenHandle tween = engine::Platform::Tweens().Value(
        0, 1, seconds(random_), [this](float v) { Interpolate(v); });
    SetTween(tween);
    return tween;
}

void DelayTimeRandom::Read(FieldReader& fields) {
    TweenDummy::Read(fields);
    fields.Read("delayTimeTo", DelayTimeTo);
    fields.Read("delayTimeDo", DelayTimeDo);
}

}  // namespace tarnivo
