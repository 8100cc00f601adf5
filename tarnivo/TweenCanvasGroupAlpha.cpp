// TweenCanvasGroupAlpha: reading and writing its target.
#include "tarnivo/TweenCanvasGroupAlpha.h"

namespace tarnivo {

float TweenCanvasGroupAlpha::Current() const {
    // Fetched anew on each call, since Get returns null once the target's object is destroyed.
    const engine::CanvasGroup* group = Target.Get();
    return group ? group->Alpha() : 1.0f;
}

void TweenCanvasGroupAlpha::SetCurrent(float alpha) {
    if (engine::CanvasGroup* group = Target.Get()) {
        group->SetAlpha(alpha);
        // Both flags follow every alpha write, replacing values set elsewhere; exactly 0.5 gives
        // false.
        group->SetBlocksRaycasts(alpha > 0.5f);
        group->SetInteractable(alpha > 0.5f);
    }
}

}  // namespace tarnivo
