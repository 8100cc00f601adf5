// TrainCollisionHandler: trains queue behind the last wagon of the train ahead.
#include "game/trains/TrainCollisionHandler.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/trains/FreightWagon.h"
#include "game/trains/TrainEngine.h"

namespace game {

void TrainCollisionHandler::Setup(TrainEngine* engine, engine::PathFollower*) {
    engine_ = engine;
}

bool TrainCollisionHandler::Blocks(const engine::SceneObject& other) const {
    if (!engine_ || engine_->IsBuffer) {
        return false;
    }
    const auto* wagon = other.GetComponent<FreightWagon>();
    if (!wagon || static_cast<const Wagon*>(wagon) == engine_->EngineWagon()) {
        return false;
    }
    const auto& own = engine_->Wagons;
    return std::find(own.begin(), own.end(), wagon) == own.end();
}

void TrainCollisionHandler::Stay(engine::SceneObject& other) {
    if (Blocks(other)) {
        engine_->Stop(true);
    }
}

void TrainCollisionHandler::Exit(engine::SceneObject& other) {
    if (Blocks(other)) {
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
