// TrainCollisionHandler: sits with the trigger volume at the front of an engine and halts the
// train while another train's freight wagon is inside it; the train rolls on one frame after
// the wagon has left. Feeders recognise a passing train by this component.
#pragma once

#include "engine/core/Routine.h"
#include "engine/core/SceneBehaviour.h"

namespace engine {
class Collider;
class PathFollower;
class SceneObject;
}  // namespace engine

namespace game {

class TrainEngine;

class TrainCollisionHandler : public engine::SceneBehaviour {
public:
    // The engine's object is this handler's object or its parent; it outlives the handler's use.
    void Setup(TrainEngine* engine, engine::PathFollower* follower);
    TrainEngine* Train() const { return engine_; }

    void Stay(engine::SceneObject& other);
    void Exit(engine::SceneObject& other);
    // Waits one frame, then moves the train.
    engine::Routine Move();

    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    // `other` is another train's freight wagon and this train is not on the waiting path.
    bool Blocks(const engine::SceneObject& other) const;

    TrainEngine* engine_ = nullptr;
};

}  // namespace game
