// TweenParams: a set of tween settings (ease, callbacks, loops) applied to a tween in one step.
#pragma once

#include <functional>
#include <optional>

#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenHandle.h"

namespace tarnivo {

struct TweenParams {
    engine::Ease ease = engine::Ease::Unset;
    float overshoot = engine::kDefaultOvershoot;
    float period = engine::kDefaultPeriod;
    // Set for a custom ease: the curve shapes the progress instead of `ease`.
    std::optional<engine::AnimationCurve> curve;
    std::function<void()> onStart;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;
    int loops = 1;
    engine::LoopType loopType = engine::LoopType::Restart;

    // Writes every setting; callbacks left empty are not attached.
    const engine::TweenHandle& ApplyTo(const engine::TweenHandle& tween) const;
};

}  // namespace tarnivo
