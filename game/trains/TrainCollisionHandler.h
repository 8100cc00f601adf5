// TrainCollisionHandler: sits with the trigger volume at the front of an engine and halts the
// train while another train's freight wagon or engine is inside it; the train rolls on one
// frame after it has left. Feeders recognise a passing train by this component.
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
    // This train is not on the waiting path and `other` is another train's freight wagon or
    // engine.
    bool IsAnotherTrain(const engine::SceneObject& other) const;
    // Engines that reach a junction together would otherwise run through one another, since
    // each one's wagons are behind it. When each engine is in the other's way, the older train
    // (the lower index) has the way, so the two never wait on each other.
    bool HasTheWayOver(const engine::SceneObject& other) const;

    TrainEngine* engine_ = nullptr;
};

}  // namespace game
