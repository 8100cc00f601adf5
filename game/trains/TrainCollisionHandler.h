// TrainCollisionHandler: sits with the trigger volume at the front of an engine and halts the
// train while another train's freight wagon or engine is inside it; the train rolls on one
// frame after it has left. It is also the train's face to the feeders it passes: the receiver
// of their boxes.
#pragma once

#include <array>
#include <cstddef>

#include "engine/core/ObjectHandle.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneBehaviour.h"
#include "game/boxes/CargoReceiver.h"

namespace engine {
class Collider;
class PathFollower;
class SceneObject;
}  // namespace engine

namespace game {

class FreightWagon;
class TrainEngine;

class TrainCollisionHandler : public engine::SceneBehaviour, public CargoReceiver {
public:
    // The engine's object is this handler's object or its parent; it outlives the handler's use.
    void Setup(TrainEngine* engine, engine::PathFollower* follower);
    TrainEngine* Train() const { return engine_; }
    // The trigger volume on this handler's object, found when it is created.
    engine::Collider* Trigger() const { return trigger_; }

    void Stay(engine::SceneObject& other);
    void Exit(engine::SceneObject& other);
    // Waits one frame, then moves the train.
    engine::Routine Move();

    // The train's colour, its VIP kind and its slots; a handler without a train takes nothing.
    engine::Color CargoColor() const override;
    bool TakesFromAnywhere() const override;
    int SlotsNotYetGiven() const override;
    // A VIP train's boxes (interval 0) are loaded at once, a normal train's one per interval.
    engine::Routine LoadCargo(std::span<Box* const> boxes, float loadInterval) override;

    void OnCreate() override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    // An object in the trigger and the train parts on it. A trigger meets the same objects
    // every frame while they stay, so each is looked up once; an object keeps its parts for
    // its lifetime, and a handle names one object only.
    struct Met {
        engine::ObjectHandle object;
        const TrainEngine* engine = nullptr;
        const FreightWagon* wagon = nullptr;
    };
    static constexpr std::size_t kObjectsRemembered = 4;

    const Met& Meet(const engine::SceneObject& other);
    // This train is not on the waiting path and `met` is another train's freight wagon or
    // engine.
    bool IsAnotherTrain(const Met& met) const;
    // Engines that reach a junction together would otherwise run through one another, since
    // each one's wagons are behind it. When each engine is in the other's way, the older train
    // (the lower index) has the way, so the two never wait on each other.
    bool HasTheWayOver(const Met& met) const;

    TrainEngine* engine_ = nullptr;
    engine::Collider* trigger_ = nullptr;
    std::array<Met, kObjectsRemembered> met_{};
    std::size_t nextMet_ = 0;  // the remembered object to forget next
};

}  // namespace game
