// WaitingPath: on the entry and the exit node of the waiting lanes, next to the node's
// junction switch: routes a train into the lane of its place and out of it again.
#pragma once

#include "engine/core/SceneBehaviour.h"

namespace engine {
class JunctionSwitch;
}

namespace game {

class TrainEngine;
class WaitingPathController;

class WaitingPath : public engine::SceneBehaviour {
public:
    // Both live on the same map as this node.
    engine::JunctionSwitch* junctionSwitch = nullptr;
    bool exitWaiting = false;
    WaitingPathController* trainControlGame = nullptr;

    int EnterWaitingPath(TrainEngine& train);
    // At the exit node the place is freed; on either node only bridge `index` stays active.
    void SwitchJunction(int index, TrainEngine& train);
};

}  // namespace game
