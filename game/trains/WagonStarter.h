// WagonStarter: makes a freight wagon's collider a tap target for its train.
#pragma once

#include "engine/core/SceneBehaviour.h"
#include "game/trains/FreightWagon.h"

namespace game {

class WagonStarter : public engine::SceneBehaviour {
public:
    // The wagon is on the same prefab and outlives this component.
    explicit WagonStarter(FreightWagon* wagon = nullptr) : wagon_(wagon) {}
    void SetWagon(FreightWagon* wagon) { wagon_ = wagon; }

    TrainEngine* Train() const { return wagon_ ? wagon_->Train : nullptr; }
    void Move() {
        if (wagon_) {
            wagon_->Move();
        }
    }

private:
    FreightWagon* wagon_;
};

}  // namespace game
