// TweenObjectActive: reading and writing its target.
#include "tarnivo/TweenObjectActive.h"

namespace tarnivo {

bool TweenObjectActive::Current() const {
    const engine::SceneObject* object = Target.Get();
    return object && object->ActiveSelf();
}

void TweenObjectActive::SetCurrent(bool active) {
    if (engine::SceneObject* object = Target.Get()) {
        object->SetActive(active);
    }
}

}  // namespace tarnivo
