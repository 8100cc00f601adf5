// Map: the root component of a level's map object. It gives the level's start trails, box
// feeders, waiting path and exit gate to the rest of the game.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/SceneBehaviour.h"

namespace engine {
class SplinePath;
}

namespace game {

class BackStepAnimator;
class TrainBoxFeeder;
class WaitingPathController;

class Map : public engine::SceneBehaviour {
public:
    // Every part below is a component of this map's own object tree and lives as long as it.

    // Colour of the level number on the gameplay screen.
    engine::Color LevelTextColor = engine::Color::White();
    game::WaitingPathController* WaitingPathController = nullptr;
    // The exit gate; it works on its own and is only referenced here.
    game::BackStepAnimator* BackStepAnimator = nullptr;
    // Trail i receives the trains of the level's TrainListDatas[i].
    std::vector<engine::SplinePath*> StartTrails;
    // Feeder i receives the level's BoxFeederDatas[i].
    std::vector<TrainBoxFeeder*> BoxFeeders;
    // The name of the template this map was built from ("Level3"); the entry point compares it
    // with a level's configuration to know whether the level can be played on this map.
    std::string TemplateName;

    // A new level on this map: the waiting path emptied, then every feeder cleared in order.
    void ClearMap();
};

}  // namespace game
