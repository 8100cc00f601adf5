// ParkingTrainTrigger: a trigger volume on the map that holds every engine inside it; the
// engine moves again only when something starts it.
#pragma once

#include "engine/core/SceneBehaviour.h"

namespace game {

class ParkingTrainTrigger : public engine::SceneBehaviour {
public:
    void OnTriggerStay(engine::Collider& other) override;
};

}  // namespace game
