// TweenGraphicSplash: a step that sweeps a UI object (a shine) across a rectangle by its
// anchored position.
#pragma once

#include "engine/ui/RectTransform.h"
#include "tarnivo/StepKindInfo.h"
#include "tarnivo/TweenSplash.h"

namespace tarnivo {

class TweenGraphicSplash : public TweenSplash<engine::RectTransform> {
public:
    static constexpr StepKindInfo Info{"TweenGraphicSplash", "2D and UI/Graphic Splash",
                                       "Graphic Splash"};
    const StepKindInfo& Kind() const override { return Info; }

    // A missing target reads (0, 0).
    engine::Vec2 Current() const override;
    void SetCurrent(engine::Vec2 position) override;
    void ResetToInitialState() override {}
};

}  // namespace tarnivo
