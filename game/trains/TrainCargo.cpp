/*
 * Puts the boxes handed to a train into its free freight wagons, either within the call or one by
 * one in a routine. The timed way claims slots for the whole list first, gives back the surplus,
 * then looks for a free wagon after each wait. Setup has to come before either way, since both use
 * the engine and the lifecycle manager unchecked.
 */
#include "game/trains/TrainCargo.h"

#include <algorithm>
#include <utility>

#include "engine/core/ObjectHandle.h"
#include "engine/core/SceneObject.h"
#include "game/boxes/Box.h"
#include "game/trains/FreightWagon.h"
#include "game/trains/TrainEngine.h"
#include "game/trains/TrainLifecycleManager.h"

namespace game {

void TrainCargo::Setup(TrainEngine& engine, TrainLifecycleManager* lifecycleManager) {
    engine_ = &engine;
    lifecycleManager_ = lifecycleManager;
}

FreightWagon* TrainCargo::FirstFreeWagon() const {
    const std::vector<FreightWagon*>& wagons = engine_->Wagons();
    auto free = std::find_if(wagons.begin(), wagons.end(),
                             [](const FreightWagon* w) { return !w->IsOccupied(); });
    return free == wagons.end() ? nullptr : *free;
}

void TrainCargo::GiveBack(Box& box) {
    if (box.Object().ActiveSelf()) {
        box.DisableToPool();
    }
}

void TrainCargo::OccupyWagonsSlot(std::span<Box* const> boxes) {
    for (Box* box : boxes) {
        if (FreightWagon* wagon = FirstFreeWagon()) {
            lifecycleManager_->OccupyWagonSlot(wagon, box);
        } else if (box) {
            GiveBack(*box);
        }
    }
}

engine::Routine TrainCargo::OccupyWagonsSlot(std::span<Box* const> handed, float waitForSeconds) {
    std::vector<Box*> boxes = TakeList();
    for (Box* box : handed) {
        if (box) {
            boxes.push_back(box);
        }
    }
    // Claiming the slots before the first wait keeps a second feeder from counting them as free.
    // With five boxes and three slots given, boxes 3 and 4 go back and the list shrinks to three.
    const auto given =
        static_cast<std::size_t>(lifecycleManager_->GiveSlots(static_cast<int>(boxes.size())));
    for (std::size_t i = given; i < boxes.size(); ++i) {
        GiveBack(*boxes[i]);
    }
    boxes.resize(given);
    return LoadGivenSlots(std::move(boxes), waitForSeconds);
}

engine::Routine TrainCargo::LoadGivenSlots(std::vector<Box*> boxes, float waitForSeconds) {
    // Init gives each train a new index, so an unchanged index means the pooled engine still
    // carries the train that claimed the slots.
    const engine::ObjectHandle self = engine_->Object().Handle();
    const int train = engine_->Index();
    for (Box* box : boxes) {
        co_await engine::WaitSeconds{waitForSeconds};
        // During the wait the train may have been served or taken back, and its engine may
        // even carry another train by now.
        const bool same =
            self.Alive() && engine_->Object().ActiveInHierarchy() && engine_->Index() == train;
        FreightWagon* wagon = same ? FirstFreeWagon() : nullptr;
        if (wagon && box->Object().ActiveSelf()) {
            lifecycleManager_->LoadGivenSlot(wagon, box);
        } else {
            GiveBack(*box);
        }
    }
    // KeepList writes to this object, which lives inside the engine, so it is skipped once the
    // engine's object is gone.
    if (self.Alive()) {
        KeepList(std::move(boxes));
    }
}

std::vector<Box*> TrainCargo::TakeList() {
    if (spareLists_.empty()) {
        return {};
    }
    std::vector<Box*> list = std::move(spareLists_.back());
    spareLists_.pop_back();
    return list;
}

void TrainCargo::KeepList(std::vector<Box*> list) {
    // Clearing drops the boxes but keeps the capacity, which is what the next TakeList reuses.
    list.clear();
    spareLists_.push_back(std::move(list));
}

}  // namespace game
