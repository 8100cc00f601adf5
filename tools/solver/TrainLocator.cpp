// TrainLocator: naming trains for taps.
#include "tools/solver/TrainLocator.h"

#include <deque>
#include <vector>

#include "game/trains/TrainEngine.h"
#include "game/trains/TrainHandler.h"
#include "game/trains/WaitingPathController.h"
#include "game/world/Map.h"

namespace tools {

game::TrainEngine* TrainLocator::Find(const TapTarget& target) const {
    if (target.Where == TapTarget::Kind::Trail) {
        const std::vector<engine::SplinePath*>& trails = map_.StartTrails;
        // Negative numbers are refused before the cast to an unsigned type. Targets may come from
        // a solution file, which checks only that the numbers are not negative, so the upper end
        // has to be checked against this map.
        if (target.Trail < 0 || static_cast<std::size_t>(target.Trail) >= trails.size()) {
            return nullptr;
        }
        const std::deque<game::TrainEngine*>* spawned =
            handler_.SpawnedTrains(trails[static_cast<std::size_t>(target.Trail)]);
        if (!spawned || target.Index < 0 ||
            static_cast<std::size_t>(target.Index) >= spawned->size()) {
            return nullptr;
        }
        game::TrainEngine* train = (*spawned)[static_cast<std::size_t>(target.Index)];
        // A train that has become a buffer goes by its waiting place, so its trail name stops
        // finding it. This keeps Find in step with TargetOf, which names such a train by place
        // alone.
        return train->IsBuffer() ? nullptr : train;
    }
    if (!map_.WaitingPathController) {
        return nullptr;
    }
    for (game::TrainEngine* train : map_.WaitingPathController->Trains()) {
        if (train->IsBuffer() && train->WaitingPathIndex() == target.Place) {
            return train;
        }
    }
    return nullptr;
}

// The buffer test comes first because a parked train may still be in its trail's list of spawns,
// under a name Find no longer accepts.
std::optional<TapTarget> TrainLocator::TargetOf(const game::TrainEngine& train) const {
    if (train.IsBuffer()) {
        return TapTarget::AtPlace(train.WaitingPathIndex());
    }
    const std::vector<engine::SplinePath*>& trails = map_.StartTrails;
    for (std::size_t t = 0; t < trails.size(); ++t) {
        const std::deque<game::TrainEngine*>* spawned = handler_.SpawnedTrains(trails[t]);
        if (!spawned) {
            continue;
        }
        // Runs from the back so that the latest spawn wins: with spawns A, B, A, train A is index
        // 2, not 0. The test comes before the decrement, so the unsigned counter reaches 0 without
        // wrapping and an empty list is passed over.
        for (std::size_t i = spawned->size(); i-- > 0;) {
            if ((*spawned)[i] == &train) {
                return TapTarget::OnTrail(static_cast<int>(t), static_cast<int>(i));
            }
        }
    }
    return std::nullopt;
}

}  // namespace tools
