// TweenGraphicSplash: reading and writing its target.
#include "tarnivo/TweenGraphicSplash.h"

namespace tarnivo {

// Reads and writes the anchored position of the target rectangle; with the target missing, a read
// gives a default vector and a write does nothing.
engine::Vec2 TweenGraphicSplash::Current() const {
    const engine::RectTransform* rect = Target.Get();
    return rect ? rect->AnchoredPosition() : engine::Vec2{};
}

void TweenGraphicSplash::SetCurrent(engine::Vec2 position) {
    if (engine::RectTransform* rect = Target.Get()) {
        rect->SetAnchoredPosition(position);
    }
}

}  // namespace tarnivo
