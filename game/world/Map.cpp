// Map: clearing a map for its next level.
#include "game/world/Map.h"

#include "game/boxes/TrainBoxFeeder.h"
#include "game/trains/WaitingPathController.h"

namespace game {

void Map::ClearMap() {
    if (WaitingPathController) {
        WaitingPathController->Clear();
    }
    for (TrainBoxFeeder* feeder : BoxFeeders) {
        if (feeder) {
            feeder->Clear();
        }
    }
}

}  // namespace game
