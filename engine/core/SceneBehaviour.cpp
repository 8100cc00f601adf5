/*
 * Turns a component's enabled flag into OnEnable and OnDisable calls, and reaches the transform
 * and scene through the owning object.
 */
#include "engine/core/SceneBehaviour.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

Transform& SceneBehaviour::GetTransform() const {
    return object_->GetTransform();
}
Scene& SceneBehaviour::GetScene() const {
    return object_->GetScene();
}

void SceneBehaviour::Update() {
    skipsUpdate_ = true;
}

bool SceneBehaviour::IsActiveAndEnabled() const {
    return enabled_ && !destroyed_ && object_->ActiveInHierarchy();
}

void SceneBehaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    // The flag is already stored, so PropagateActivation can call OnEnable later, when the
    // inactive object becomes active.
    if (!object_->ActiveInHierarchy() || destroyed_) {
        return;
    }
    if (enabled) {
        object_->GetScene().Wake(*this);
        OnEnable();
    } else {
        OnDisable();
    }
}

}  // namespace engine
