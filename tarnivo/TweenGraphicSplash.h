// TweenGraphicSplash: a step that sweeps a UI object (a shine) across a rectangle by its
// anchored position.
#pragma once

#include "tarnivo/StepKindInfo.h"
#include "tarnivo/TweenProperty.h"
#include "tarnivo/TweenRectTransformProperty.h"
#include "tarnivo/TweenSplash.h"

namespace tarnivo {

// The anchored position, as TweenRectTransformAnchoredPosition moves it.
struct GraphicSplash : RectTransformAnchoredPosition {
    static constexpr StepKindInfo Info{"TweenGraphicSplash", "2D and UI/Graphic Splash",
                                       "Graphic Splash"};
};
using TweenGraphicSplash = TweenProperty<TweenSplash, GraphicSplash>;

}  // namespace tarnivo
