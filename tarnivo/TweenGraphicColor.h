// TweenGraphicColor: a step that colours an image.
#pragma once

#include "engine/ui/Image.h"
#include "tarnivo/StepKindInfo.h"
#include "tarnivo/TweenColor.h"
#include "tarnivo/TweenProperty.h"

namespace tarnivo {

// A missing image reads white.
struct GraphicColor {
    using Object = engine::Image;
    static constexpr StepKindInfo Info{"TweenGraphicColor", "2D and UI/Graphic Color",
                                       "Graphic Color"};
    static engine::Color Missing() { return engine::Color::White(); }
    static engine::Color Get(const engine::Image& image) { return image.GetColor(); }
    static void Set(engine::Image& image, engine::Color color) { image.SetColor(color); }
};
using TweenGraphicColor = TweenProperty<TweenColor, GraphicColor>;

}  // namespace tarnivo
