// TweenRectTransformAnchoredPosition: a step that moves a UI rectangle's anchored position.
#pragma once

#include "engine/ui/RectTransform.h"
#include "tarnivo/StepKindInfo.h"
#include "tarnivo/TweenVector2.h"

namespace tarnivo {

class TweenRectTransformAnchoredPosition : public TweenVector2<engine::RectTransform> {
public:
    static constexpr StepKindInfo Info{"TweenRectTransformAnchoredPosition",
                                       "Rect Transform/Anchored Position",
                                       "Rect Transform Anchored Position"};
    const StepKindInfo& Kind() const override { return Info; }

    // A missing target reads (0, 0).
    engine::Vec2 Current() const override;
    void SetCurrent(engine::Vec2 value) override;
    void ResetToInitialState() override {}
};

}  // namespace tarnivo
