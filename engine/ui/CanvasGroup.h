// CanvasGroup: settings shared by an object and everything under it: an alpha that multiplies
// their colours, whether their buttons and sliders can be used, and whether the pointer hits them.
#pragma once

#include "engine/core/SceneBehaviour.h"

namespace engine {

class SceneObject;

class CanvasGroup : public SceneBehaviour {
public:
    float Alpha() const { return alpha_; }
    // Clamped to 0..1.
    void SetAlpha(float alpha);
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    // False lets the pointer pass through this subtree to whatever lies below.
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }

    // False when an enabled group on the object or one of its parents is not interactable.
    static bool AllowsInteraction(const SceneObject& object);

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

}  // namespace engine
