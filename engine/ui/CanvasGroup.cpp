// CanvasGroup: alpha clamping and the interactable check up the parents.
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

namespace engine {

void CanvasGroup::SetAlpha(float alpha) {
    alpha_ = std::clamp(alpha, 0.0f, 1.0f);
}

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        const CanvasGroup* group = o->GetComponent<CanvasGroup>();
        if (group && group->Enabled() && !group->interactable_) {
            return false;
        }
    }
    return true;
}

}  // namespace engine
