// TrainCollisionHandler: trains queue behind the train ahead.
#include "game/trains/TrainCollisionHandler.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/trains/FreightWagon.h"
#include "game/trains/TrainEngine.h"
#include "game/trains/TrainLifecycleManager.h"

namespace game {

void TrainCollisionHandler::Setup(TrainEngine* engine, engine::PathFollower*) {
    engine_ = engine;
}

void TrainCollisionHandler::OnCreate() {
    trigger_ = Object().GetComponent<engine::Collider>();
}

// Looks the object up by handle in a ring of four entries and searches its components only on a
// miss. A fifth different object overwrites the oldest entry, so the returned reference holds only
// until a later miss reuses its slot.
const TrainCollisionHandler::Met& TrainCollisionHandler::Meet(const engine::SceneObject& other) {
    const engine::ObjectHandle handle = other.Handle();
    for (const Met& met : met_) {
        if (met.object == handle) {
            return met;
        }
    }
    Met& met = met_[nextMet_];
    nextMet_ = (nextMet_ + 1) % met_.size();
    const TrainEngine* engine = other.GetComponent<TrainEngine>();
    // The wagon is searched for only when there is no engine, so an entry never has both set. An
    // object with neither is remembered too, which saves repeating the failed search every frame.
    met = {handle, engine, engine ? nullptr : other.GetComponent<FreightWagon>()};
    return met;
}

bool TrainCollisionHandler::IsAnotherTrain(const Met& met) const {
    if (!engine_ || engine_->IsBuffer()) {
        return false;
    }
    if (met.engine) {
        return met.engine != engine_;
    }
    // The train's own engine wagon is not in the Wagons list, so it is compared separately before
    // the list is searched.
    if (!met.wagon || static_cast<const Wagon*>(met.wagon) == engine_->EngineWagon()) {
        return false;
    }
    const auto& own = engine_->Wagons();
    return std::find(own.begin(), own.end(), met.wagon) == own.end();
}

bool TrainCollisionHandler::HasTheWayOver(const Met& met) const {
    if (!met.engine) {
        return false;
    }
    const TrainCollisionHandler* handler = met.engine->CollisionHandler();
    const engine::Collider* theirTrigger = handler ? handler->Trigger() : nullptr;
    const engine::Collider* ourBody = engine_->Body();
    const bool inTheirWay = theirTrigger && ourBody && theirTrigger->World() &&
                            theirTrigger->World()->AreTouching(*theirTrigger, *ourBody);
    // Train 3 and train 5 in each other's way: 3 gets true and rolls on, 5 gets false and stops. A
    // met wagon never yields the way, since the method returns false without an engine.
    return inTheirWay && engine_->Index() < met.engine->Index();
}

void TrainCollisionHandler::Stay(engine::SceneObject& other) {
    const Met& met = Meet(other);
    if (IsAnotherTrain(met) && !HasTheWayOver(met)) {
        engine_->Stop(true);
    }
}

void TrainCollisionHandler::Exit(engine::SceneObject& other) {
    if (IsAnotherTrain(Meet(other))) {
        // Move on the engine does nothing if the train already follows its path, so several exits
        // in one frame start it once.
        GetScene().Routines().Start(Object(), Move());
    }
}

engine::Routine TrainCollisionHandler::Move() {
    co_await engine::NextFrame{};
    if (engine_) {
        engine_->Move();
    }
}

engine::Color TrainCollisionHandler::CargoColor() const {
    return engine_ ? engine_->Color() : engine::Color::Clear();
}

bool TrainCollisionHandler::TakesFromAnywhere() const {
    return engine_ && engine_->BonusType() == BonusType::Vip;
}

int TrainCollisionHandler::SlotsNotYetGiven() const {
    const TrainLifecycleManager* lifecycle = engine_ ? engine_->LifecycleManager() : nullptr;
    return lifecycle ? lifecycle->SlotsNotYetGiven() : 0;
}

engine::Routine TrainCollisionHandler::LoadCargo(std::span<Box* const> boxes, float loadInterval) {
    if (!engine_) {
        return {};
    }
    // The boxes are loaded before this returns, so the empty routine leaves the host nothing to
    // run.
    if (loadInterval <= 0) {
        engine_->Cargo().OccupyWagonsSlot(boxes);
        return {};
    }
    return engine_->Cargo().OccupyWagonsSlot(boxes, loadInterval);
}

void TrainCollisionHandler::OnTriggerStay(engine::Collider& other) {
    Stay(other.Object());
}

void TrainCollisionHandler::OnTriggerExit(engine::Collider& other) {
    Exit(other.Object());
}

}  // namespace game
