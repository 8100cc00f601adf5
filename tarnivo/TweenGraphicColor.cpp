// TweenGraphicColor: reading and writing its target.
#include "tarnivo/TweenGraphicColor.h"

namespace tarnivo {

engine::Color TweenGraphicColor::Current() const {
    const engine::Image* image = Target.Get();
    return image ? image->GetColor() : engine::Color::White();
}

void TweenGraphicColor::SetCurrent(engine::Color color) {
    if (engine::Image* image = Target.Get()) {
        image->SetColor(color);
    }
}

}  // namespace tarnivo
