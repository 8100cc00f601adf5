// TrainBoxFeeder: filling the lines for a level and sharing their boxes out to passing trains.
#include "game/boxes/TrainBoxFeeder.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/ui/TextLabel.h"
#include "game/boxes/Box.h"
#include "game/boxes/BoxSpawner.h"
#include "game/boxes/CargoReceiver.h"

namespace game {

// The data is copied but the spawner is only pointed at, so it must live until Clear. Both are set
// before the lines are filled, and the counter comes last because it shows what is still queued
// after filling.
void TrainBoxFeeder::Init(const BoxFeederData& boxFeederData, BoxSpawner& boxSpawner) {
    boxFeederData_ = boxFeederData;
    boxSpawner_ = &boxSpawner;
    switch (BoxFeederType) {
        case game::BoxFeederType::ClosedFeederType:
            InstantiateBoxes(OpenedBoxCount, kClosedFillDuration);
            break;
        case game::BoxFeederType::OpenFeederType:
            InstantiateBoxes(kAllBoxes, kOpenFillDuration);
            break;
    }
    UpdateCounter();
}

void TrainBoxFeeder::InstantiateBoxes(int openedBoxCount, float duration) {
    const std::vector<BoxLineData>& datas = boxFeederData_.BoxLineDatas;
    // Lines and data pair up by index and the shorter list decides: three data entries on two
    // lines leave the third unused.
    for (std::size_t i = 0; i < datas.size() && i < boxLines_.size(); ++i) {
        // Registering comes first, as InitBoxLine draws from the queue it creates.
        boxSpawner_->RegisterBoxLine(boxLines_[i], datas[i]);
        boxSpawner_->InitBoxLine(OffsetBoxes, boxLines_[i], openedBoxCount, duration);
    }
}

void TrainBoxFeeder::Clear() {
    // Loading still under way belongs to the level being cleared, whose boxes have been taken
    // back and may be handed out again.
    GetScene().Routines().StopAllOn(Object());
    // Only the pointers are dropped; the boxes belong to the pool.
    for (BoxLine& line : boxLines_) {
        line.Clear();
    }
    boxSpawner_ = nullptr;
}

void TrainBoxFeeder::OnTriggerEnter(engine::Collider& other) {
    CargoReceiver* receiver = other.Object().GetComponent<CargoReceiver>();
    if (!receiver) {
        return;
    }
    // Slots, not empty wagons: boxes handed out earlier may not have reached their wagons yet.
    const int count = receiver->SlotsNotYetGiven();
    if (count <= 0) {
        return;
    }
    const bool anywhere = receiver->TakesFromAnywhere();
    // Refers to share_, which the next call overwrites. That is enough because LoadCargo reads the
    // list before it returns.
    const std::vector<Box*>& boxes = anywhere ? ProvideBoxBonus(receiver->CargoColor(), count)
                                              : ProvideBoxes(receiver->CargoColor(), count);
    if (!boxes.empty()) {
        // Run on the feeder's object so that Clear can stop the loading.
        GetScene().Routines().Start(Object(),
                                    receiver->LoadCargo(boxes, anywhere ? 0 : kLoadInterval));
    }
}

// Each pass takes at most one front box per line, so the load is spread over the lines. For three
// reds from lines red-red-blue and red-blue, pass one takes a red from each and pass two takes the
// first line's second red.
const std::vector<Box*>& TrainBoxFeeder::ProvideBoxes(engine::Color color, int countBoxes) {
    std::vector<Box*>& result = share_;
    result.clear();
    const std::size_t wanted = countBoxes > 0 ? static_cast<std::size_t>(countBoxes) : 0;
    // An open feeder may need as many passes as boxes, when a single line supplies them all.
    const int passes =
        BoxFeederType == game::BoxFeederType::ClosedFeederType ? OpenedBoxCount : countBoxes;
    for (int pass = 0; pass < passes && result.size() < wanted; ++pass) {
        for (BoxLine& line : boxLines_) {
            Box* box = line.GetFirstBox();
            // Front boxes match a train exactly; only a VIP train's search is tolerant.
            if (!box || !(box->Color == color) || result.size() >= wanted) {
                continue;
            }
            TakeBox(line, *box, result);
        }
        UpdateCounter();
    }
    // Done once after all the picking, so each remaining box gets one slide to its final place.
    CloseUpLines();
    return result;
}

const std::vector<Box*>& TrainBoxFeeder::ProvideBoxBonus(engine::Color color, int countBoxes) {
    std::vector<Box*>& result = share_;
    result.clear();
    const std::size_t wanted = countBoxes > 0 ? static_cast<std::size_t>(countBoxes) : 0;
    for (BoxLine& line : boxLines_) {
        if (result.size() >= wanted) {
            break;
        }
        // A separate list is needed because TakeBox changes the line while the loop runs.
        std::vector<Box*> found = line.GetBoxByColor(color);
        if (found.size() > wanted - result.size()) {
            // Keeps the boxes nearest the front: with 5 wanted, 3 taken and 4 found, the first 2
            // stay.
            found.resize(wanted - result.size());
        }
        for (Box* box : found) {
            TakeBox(line, *box, result);
        }
    }
    UpdateCounter();
    CloseUpLines();
    return result;
}

// The box leaves before its successor joins at the back, so the line keeps its length while its
// queue lasts. The newcomer waits at the spawn point until CloseUpLines.
void TrainBoxFeeder::TakeBox(BoxLine& line, Box& box, std::vector<Box*>& result) {
    result.push_back(&box);
    box.DisableContainer();
    box.DisableOutline();
    line.RemoveBox(&box);
    if (boxSpawner_) {
        boxSpawner_->SpawnNextBoxForLine(line);
    }
}

void TrainBoxFeeder::UpdateCounter() {
    if (counter_ && boxSpawner_) {
        counter_->SetText(std::to_string(boxSpawner_->DataCount(boxLines_)));
    }
}

void TrainBoxFeeder::CloseUpLines() {
    for (BoxLine& line : boxLines_) {
        line.UpdateBoxPositionsAnimated(kCloseUpDuration);
    }
}

}  // namespace game
