// TweenRectTransformSizeDelta: a step that moves a UI rectangle's size delta.
#pragma once

#include "engine/ui/RectTransform.h"
#include "tarnivo/StepKindInfo.h"
#include "tarnivo/TweenVector2.h"

namespace tarnivo {

class TweenRectTransformSizeDelta : public TweenVector2<engine::RectTransform> {
public:
    static constexpr StepKindInfo Info{"TweenRectTransformSizeDelta", "Rect Transform/Size Delta",
                                       "Rect Transform Size Delta"};
    const StepKindInfo& Kind() const override { return Info; }

    // A missing target reads (0, 0).
    engine::Vec2 Current() const override;
    void SetCurrent(engine::Vec2 value) override;
    void ResetToInitialState() override {}
};

}  // namespace tarnivo
