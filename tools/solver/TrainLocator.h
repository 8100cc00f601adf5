// TrainLocator: between a train of the level and the name a tap gives it (TapTarget), on a
// level's train handler and map, for the harness's plays and the booted game's alike.
#pragma once

#include <optional>

#include "tools/solver/TapTarget.h"

namespace game {
class Map;
class TrainEngine;
class TrainHandler;
}  // namespace game

namespace tools {

class TrainLocator {
public:
    // The handler and the map are the level's and must outlive the locator.
    TrainLocator(const game::TrainHandler& handler, const game::Map& map)
        : handler_(handler), map_(map) {}

    // The train the target names now, or nullptr: a trail's index-th spawn while it has not
    // gone onto the waiting path, or the train parked at the place.
    game::TrainEngine* Find(const TapTarget& target) const;
    // The target naming the train; a pooled engine spawned twice in a level goes by its latest
    // spawn. Nothing for a train of no trail.
    std::optional<TapTarget> TargetOf(const game::TrainEngine& train) const;

private:
    const game::TrainHandler& handler_;
    const game::Map& map_;
};

}  // namespace tools
