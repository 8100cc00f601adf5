// TweenRectTransformOffsetMax: a step that moves the bottom-right corner of a UI rectangle
// relative to its upper anchor corner (its offset max), keeping the opposite corner in place.
#pragma once

#include "engine/ui/RectTransform.h"
#include "tarnivo/StepKindInfo.h"
#include "tarnivo/TweenVector2.h"

namespace tarnivo {

class TweenRectTransformOffsetMax : public TweenVector2<engine::RectTransform> {
public:
    static constexpr StepKindInfo Info{"TweenRectTransformOffsetMax", "Rect Transform/Offset Max",
                                       "Rect Transform Offset Max"};
    const StepKindInfo& Kind() const override { return Info; }

    // A missing target reads (0, 0).
    engine::Vec2 Current() const override;
    void SetCurrent(engine::Vec2 value) override;
    void ResetToInitialState() override {}
};

}  // namespace tarnivo
