// TrainCargo: the loading of a train's wagons with the boxes a feeder hands it, the work behind
// the train's CargoReceiver side (TrainCollisionHandler): all at once for a VIP train, one box
// each interval for a normal one, and a box no wagon will take back to its pool.
#pragma once

#include <span>
#include <vector>

#include "engine/core/Routine.h"

namespace game {

class Box;
class FreightWagon;
class TrainEngine;
class TrainLifecycleManager;

class TrainCargo {
public:
    // The engine owns this; it and its lifecycle manager live as long as the engine's object.
    void Setup(TrainEngine& engine, TrainLifecycleManager* lifecycleManager);

    // Loads the boxes into free wagons at once, front wagon first; a box no free wagon is left
    // for goes back to its pool.
    void OccupyWagonsSlot(std::span<Box* const> boxes);
    // Gives the boxes their slots at once (those beyond the free slots go back to their pool)
    // and returns the routine that loads them, waiting `waitForSeconds` before each box. The
    // host of the routine (the feeder) starts it; the engine and the boxes are pooled and
    // outlive it. A box the train can no longer take (it was served meanwhile) goes back to
    // its pool. The list is copied before the call returns.
    engine::Routine OccupyWagonsSlot(std::span<Box* const> boxes, float waitForSeconds);

private:
    engine::Routine LoadGivenSlots(std::vector<Box*> boxes, float waitForSeconds);
    FreightWagon* FirstFreeWagon() const;
    // A box handed to the train that no wagon will take: back to its pool, unless the level's
    // clearing has taken it back already.
    static void GiveBack(Box& box);
    // The loading routines' lists, kept for the next loading so that it allocates nothing.
    std::vector<Box*> TakeList();
    void KeepList(std::vector<Box*> list);

    TrainEngine* engine_ = nullptr;
    TrainLifecycleManager* lifecycleManager_ = nullptr;
    std::vector<std::vector<Box*>> spareLists_;
};

}  // namespace game
