// TweenCanvasGroupAlpha: a step that fades a canvas group; above one half the group can also be
// used and hit by the pointer, at or below it not.
#pragma once

#include "engine/ui/CanvasGroup.h"
#include "tarnivo/StepKindInfo.h"
#include "tarnivo/TweenFloat.h"

namespace tarnivo {

class TweenCanvasGroupAlpha : public TweenFloat<engine::CanvasGroup> {
public:
    static constexpr StepKindInfo Info{"TweenCanvasGroupAlpha", "2D and UI/Canvas Group Alpha",
                                       "Canvas Group Alpha"};
    const StepKindInfo& Kind() const override { return Info; }

    // A missing group reads 1.
    float Current() const override;
    void SetCurrent(float alpha) override;
    void ResetToInitialState() override {}
};

}  // namespace tarnivo
