// TweenGraphicColor: a step that colours an image.
#pragma once

#include "engine/ui/Image.h"
#include "tarnivo/StepKindInfo.h"
#include "tarnivo/TweenColor.h"

namespace tarnivo {

class TweenGraphicColor : public TweenColor<engine::Image> {
public:
    static constexpr StepKindInfo Info{"TweenGraphicColor", "2D and UI/Graphic Color",
                                       "Graphic Color"};
    const StepKindInfo& Kind() const override { return Info; }

    // A missing image reads white.
    engine::Color Current() const override;
    void SetCurrent(engine::Color color) override;
    void ResetToInitialState() override {}
};

}  // namespace tarnivo
