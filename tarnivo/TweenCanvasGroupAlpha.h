// TweenCanvasGroupAlpha: a step that fades a canvas group; above one half the group can also be
// used and hit by the pointer, at or below it not.
#pragma once

#include "engine/ui/CanvasGroup.h"
#include "tarnivo/StepKindInfo.h"
#include "tarnivo/TweenFloat.h"
#include "tarnivo/TweenProperty.h"

namespace tarnivo {

// A missing group reads 1.
struct CanvasGroupAlpha {
    using Object = engine::CanvasGroup;
    static constexpr StepKindInfo Info{"TweenCanvasGroupAlpha", "2D and UI/Canvas Group Alpha",
                                       "Canvas Group Alpha"};
    // The alpha above which the group is used and hit.
    static constexpr float kUsableAbove = 0.5f;

    static float Missing() { return 1.0f; }
    static float Get(const engine::CanvasGroup& group) { return group.Alpha(); }
    static void Set(engine::CanvasGroup& group, float alpha) {
        group.SetAlpha(alpha);
        group.SetBlocksRaycasts(alpha > kUsableAbove);
        group.SetInteractable(alpha > kUsableAbove);
    }
};
using TweenCanvasGroupAlpha = TweenProperty<TweenFloat, CanvasGroupAlpha>;

}  // namespace tarnivo
