// TrainCollisionHandler: trains queue behind the train ahead.
#include "game/trains/TrainCollisionHandler.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/trains/FreightWagon.h"
#include "game/trains/TrainEngine.h"

namespace game {

void TrainCollisionHandler::Setup(TrainEngine* engine, engine::PathFollower*) {
    engine_ = engine;
}

bool TrainCollisionHandler::IsAnotherTrain(const engine::SceneObject& other) const {
    if (!engine_ || engine_->IsBuffer) {
        return false;
    }
    if (const auto* engine = other.GetComponent<TrainEngine>()) {
        return engine != engine_;
    }
    const auto* wagon = other.GetComponent<FreightWagon>();
    if (!wagon || static_cast<const Wagon*>(wagon) == engine_->EngineWagon()) {
        return false;
    }
    const auto& own = engine_->Wagons;
    return std::find(own.begin(), own.end(), wagon) == own.end();
}

bool TrainCollisionHandler::HasTheWayOver(const engine::SceneObject& other) const {
    const auto* engine = other.GetComponent<TrainEngine>();
    if (!engine) {
        return false;
    }
    const TrainCollisionHandler* handler = engine->CollisionHandler();
    const auto* theirTrigger =
        handler ? handler->Object().GetComponent<engine::Collider>() : nullptr;
    const auto* ourBody = engine_->Object().GetComponent<engine::Collider>();
    const bool inTheirWay = theirTrigger && ourBody && theirTrigger->World() &&
                            theirTrigger->World()->AreTouching(*theirTrigger, *ourBody);
    return inTheirWay && engine_->Index() < engine->Index();
}

void TrainCollisionHandler::Stay(engine::SceneObject& other) {
    if (IsAnotherTrain(other) && !HasTheWayOver(other)) {
        engine_->Stop(true);
    }
}

void TrainCollisionHandler::Exit(engine::SceneObject& other) {
    if (IsAnotherTrain(other)) {
        GetScene().Routines().Start(Object(), Move());
    }
}

engine::Routine TrainCollisionHandler::Move() {
    co_await engine::NextFrame{};
    if (engine_) {
        engine_->Move();
    }
}

void TrainCollisionHandler::OnTriggerStay(engine::Collider& other) {
    Stay(other.Object());
}

void TrainCollisionHandler::OnTriggerExit(engine::Collider& other) {
    Exit(other.Object());
}

}  // namespace game
