// LastWagon: marker on the last freight wagon of a train, so the exit gate closes behind the
// whole train. Components stay on their object for its whole life, so a marker is removed by
// disabling it; a disabled marker does not count.
#pragma once

#include "engine/core/SceneBehaviour.h"
#include "engine/core/SceneObject.h"

namespace game {

class LastWagon : public engine::SceneBehaviour {
public:
    // Marks the object, reusing a marker removed earlier.
    static LastWagon& AddTo(engine::SceneObject& object) {
        if (LastWagon* marker = object.GetComponent<LastWagon>()) {
            marker->SetEnabled(true);
            return *marker;
        }
        return object.AddComponent<LastWagon>();
    }
    static void RemoveFrom(engine::SceneObject& object) {
        if (LastWagon* marker = object.GetComponent<LastWagon>()) {
            marker->SetEnabled(false);
        }
    }
    static bool IsOn(const engine::SceneObject& object) {
        const LastWagon* marker = object.GetComponent<LastWagon>();
        return marker && marker->Enabled();
    }
};

}  // namespace game
