// WaitingPath: the entry and exit nodes of the waiting lanes.
#include "game/trains/WaitingPath.h"

#include "engine/tracks/JunctionSwitch.h"
#include "game/trains/WaitingPathController.h"

namespace game {

int WaitingPath::EnterWaitingPath(TrainEngine& train) {
    return trainControlGame->EnterWaitingPath(train);
}

// The place is freed before the switch is checked, so this happens even on a node without one.
// Index 2 leaves only bridge 2 active; an index matching no bridge turns them all off.
void WaitingPath::SwitchJunction(int index, TrainEngine& train) {
    if (exitWaiting && trainControlGame) {
        trainControlGame->ExitWaitingPath(index, train);
    }
    if (!junctionSwitch) {
        return;
    }
    for (std::size_t k = 0; k < junctionSwitch->bridges.size(); ++k) {
        junctionSwitch->bridges[k].active = static_cast<int>(k) == index;
    }
}

}  // namespace game
