// TweenRectTransformOffsetMin: a step that moves the top-left corner of a UI rectangle relative
// to its lower anchor corner (its offset min), keeping the opposite corner in place.
#pragma once

#include "engine/ui/RectTransform.h"
#include "tarnivo/StepKindInfo.h"
#include "tarnivo/TweenVector2.h"

namespace tarnivo {

class TweenRectTransformOffsetMin : public TweenVector2<engine::RectTransform> {
public:
    static constexpr StepKindInfo Info{"TweenRectTransformOffsetMin", "Rect Transform/Offset Min",
                                       "Rect Transform Offset Min"};
    const StepKindInfo& Kind() const override { return Info; }

    // A missing target reads (0, 0).
    engine::Vec2 Current() const override;
    void SetCurrent(engine::Vec2 value) override;
    void ResetToInitialState() override {}
};

}  // namespace tarnivo
