// ParkingTrainTrigger: holds the engines inside its volume.
#include "game/trains/ParkingTrainTrigger.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/trains/TrainEngine.h"

namespace game {

void ParkingTrainTrigger::OnTriggerStay(engine::Collider& other) {
    if (auto* engine = other.Object().GetComponent<TrainEngine>()) {
        engine->Stop(true);
    }
}

}  // namespace game
