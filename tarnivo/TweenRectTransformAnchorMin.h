// TweenRectTransformAnchorMin: a step that moves a UI rectangle's anchor min.
#pragma once

#include "engine/ui/RectTransform.h"
#include "tarnivo/StepKindInfo.h"
#include "tarnivo/TweenVector2.h"

namespace tarnivo {

class TweenRectTransformAnchorMin : public TweenVector2<engine::RectTransform> {
public:
    static constexpr StepKindInfo Info{"TweenRectTransformAnchorMin", "Rect Transform/Anchor Min",
                                       "Rect Transform Anchor Min"};
    const StepKindInfo& Kind() const override { return Info; }

    // A missing target reads (0, 0).
    engine::Vec2 Current() const override;
    void SetCurrent(engine::Vec2 value) override;
    void ResetToInitialState() override {}
};

}  // namespace tarnivo
