// WaitingPathController: the waiting places of a map: which are free, which trains hold
// them, and the loss rule: a train that arrives when every place is taken ends the level.
#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/SceneBehaviour.h"

namespace game {

class AddWaitingPathObj;
class TrainEngine;

class WaitingPathController : public engine::SceneBehaviour {
public:
    static constexpr int kBasePlaces = 4;

    // Raised when a train finds no free place.
    engine::Event<> OnGameOver;
    // The train that arrived when every place was taken (pooled; nullptr after Clear).
    TrainEngine* OverflowTrain = nullptr;
    // The map's extra-place object; it lives on the same map.
    AddWaitingPathObj* addWaitingPathObj = nullptr;

    // The lowest free place, which the train now holds. With every place taken the train
    // stops silently, becomes OverflowTrain, OnGameOver is raised and 0 is returned, so the
    // train is routed into lane 0. Registered again after a continue, the overflow train
    // holds place 0, the lane it is in, and never ends the level a second time.
    int EnterWaitingPath(TrainEngine& train);
    // The train leaves place `index`; the place is free once no listed train holds it.
    void ExitWaitingPath(int index, TrainEngine& train);
    void AddWaitingPath();
    // A new level: four free places, no trains, the extra place offered again.
    void Clear();

    const std::vector<TrainEngine*>& Trains() const { return trains_; }
    int PlaceCount() const { return static_cast<int>(waitingPaths_.size()); }
    bool IsFree(int index) const;

private:
    // One entry per place; true = free.
    std::vector<bool> waitingPaths_;
    std::vector<TrainEngine*> trains_;
    // The place each train of trains_ holds, in the same order.
    std::vector<int> heldPlaces_;
    // The overflow train has not been registered again yet.
    bool overflowPending_ = false;
};

}  // namespace game
