// AddWaitingPathObj: the map's extra waiting place that the player may buy with a rewarded
// video: its tappable object, the extra lane's track and the lane's dashed outline.
#pragma once

#include "engine/core/ObjectHandle.h"
#include "engine/core/SceneBehaviour.h"

namespace engine {
class SceneObject;
}

namespace game {

class WaitingPathController;

class AddWaitingPathObj : public engine::SceneBehaviour {
public:
    // All parts belong to the same map.
    void SetParts(WaitingPathController* controller, engine::SceneObject* backHidden,
                  engine::SceneObject* backDashed);
    engine::SceneObject* BackHidden() const { return backHidden_.Get(); }
    engine::SceneObject* BackDashed() const { return backDashed_.Get(); }

    // The place was bought: one more place, the lane shown, this object gone for the level.
    void ActivateWaitingPath();
    // From level 3 on the place is offered again; levels 1 and 2 keep their authored look.
    void DeactivateWaitingPath();

private:
    WaitingPathController* waitingPathController_ = nullptr;
    engine::ObjectHandle backHidden_;
    engine::ObjectHandle backDashed_;
};

}  // namespace game
