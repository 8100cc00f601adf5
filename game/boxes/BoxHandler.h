// BoxHandler: the box wiring of one level. It makes the level's box spawner and gives the
// map's feeder i the level's feeder data i; surplus feeders or surplus data are ignored.
#pragma once

#include <memory>
#include <span>

#include "game/boxes/BoxSpawner.h"
#include "game/level/LevelConfig.h"

namespace engine {
template <class T>
class ObjectPool;
}

namespace game {

class Box;
class TrainBoxFeeder;

class BoxHandler {
public:
    // The feeders are the map's, by index. The handler keeps its own copy of the configuration,
    // which serves the spawner as the palette. The pool outlives the handler, and the handler
    // outlives the feeders' use of its spawner: the map clears its feeders before the next
    // level's handler replaces this one.
    BoxHandler(std::span<TrainBoxFeeder* const> boxFeeders, const LevelConfig& config,
               engine::ObjectPool<Box>& boxPool);

    const LevelConfig& Config() const { return *levelConfig_; }
    BoxSpawner& Spawner() const { return *spawner_; }

private:
    // Both stay where they are when the handler moves: the feeders and boxes point at them.
    std::unique_ptr<const LevelConfig> levelConfig_;
    std::unique_ptr<BoxSpawner> spawner_;
};

}  // namespace game
