// WaitingPathController: the waiting places and the loss rule.
#include "game/trains/WaitingPathController.h"

#include <algorithm>

#include "game/trains/AddWaitingPathObj.h"
#include "game/trains/TrainEngine.h"

namespace game {

int WaitingPathController::EnterWaitingPath(TrainEngine& train) {
    if (overflowPending_ && &train == OverflowTrain) {
        // The overflow train was routed into the lane of the place it was handed (its own)
        // when it arrived; it now holds that place, and frees it when it leaves.
        overflowPending_ = false;
        constexpr int place = 0;
        waitingPaths_[place] = false;
        trains_.push_back(&train);
        heldPlaces_.push_back(place);
        return place;
    }
    for (std::size_t i = 0; i < waitingPaths_.size(); ++i) {
        if (waitingPaths_[i]) {
            waitingPaths_[i] = false;
            trains_.push_back(&train);
            heldPlaces_.push_back(static_cast<int>(i));
            return static_cast<int>(i);
        }
    }
    OverflowTrain = &train;
    overflowPending_ = true;
    train.Stop(true);
    OnGameOver.Invoke();
    return 0;
}

void WaitingPathController::ExitWaitingPath(int index, TrainEngine& train) {
    if (auto it = std::find(trains_.begin(), trains_.end(), &train); it != trains_.end()) {
        heldPlaces_.erase(heldPlaces_.begin() + (it - trains_.begin()));
        trains_.erase(it);
    }
    if (index < 0 || index >= PlaceCount()) {
        return;
    }
    // After a continue the overflow train may share its place with the train that held it.
    if (std::find(heldPlaces_.begin(), heldPlaces_.end(), index) == heldPlaces_.end()) {
        waitingPaths_[static_cast<std::size_t>(index)] = true;
    }
}

void WaitingPathController::AddWaitingPath() {
    waitingPaths_.push_back(true);
}

void WaitingPathController::Clear() {
    waitingPaths_.clear();
    if (addWaitingPathObj) {
        addWaitingPathObj->DeactivateWaitingPath();
    }
    waitingPaths_.assign(kBasePlaces, true);
    trains_.clear();
    heldPlaces_.clear();
    OverflowTrain = nullptr;
    overflowPending_ = false;
}

bool WaitingPathController::IsFree(int index) const {
    return index >= 0 && index < PlaceCount() && waitingPaths_[static_cast<std::size_t>(index)];
}

}  // namespace game
