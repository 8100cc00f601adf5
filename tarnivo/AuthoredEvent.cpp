// AuthoredEvent: authored listeners first, then run-time ones.
#include "tarnivo/AuthoredEvent.h"

#include "engine/core/SceneObject.h"

namespace tarnivo {

void AuthoredEvent::AddAuthoredListener(AuthoredListener listener) {
    authored_.push_back(std::move(listener));
}

void AuthoredEvent::Invoke() const {
    // The target is checked for each call: an earlier listener may have destroyed it.
    for (const AuthoredListener& listener : authored_) {
        if (engine::SceneObject* object = listener.target.Get()) {
            listener.call(*object);
        }
    }
    runtime_.Invoke();
}

}  // namespace tarnivo
