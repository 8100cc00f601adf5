// TrainBoxFeeder: box lines beside the track with a trigger volume over it. A cargo receiver (a
// train's front) entering the volume is handed the boxes of its colour it may take, at most one
// per slot not yet given a box, and they jump into its wagons. A normal train takes only front
// boxes, line after line, in passes; a VIP train takes boxes of its colour from anywhere in the
// lines. An open feeder shows all its boxes; a closed one shows a few per line and refills them
// from hidden queues.
#pragma once

#include <limits>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/SceneBehaviour.h"
#include "engine/core/Vec3.h"
#include "game/boxes/BoxLine.h"
#include "game/level/BoxFeederData.h"
#include "game/level/BoxFeederType.h"

namespace engine {
class Collider;
class TextLabel;
}  // namespace engine

namespace game {

class Box;
class BoxSpawner;

class TrainBoxFeeder : public engine::SceneBehaviour {
public:
    // The passes of an open feeder, and its lines' share of boxes: all of them.
    static constexpr int kAllBoxes = std::numeric_limits<int>::max();
    static constexpr float kClosedFillDuration = 0.6f;
    static constexpr float kOpenFillDuration = 0.2f;
    static constexpr float kCloseUpDuration = 0.6f;
    // Less than a frame, so a normal train's boxes leave one frame apart.
    static constexpr float kLoadInterval = 0.01f;

    // Step between box places in each line.
    engine::Vec3 OffsetBoxes{1, 0, 0};
    // Closed feeder: boxes shown per line, and passes per train.
    int OpenedBoxCount = 2;
    // The feeder's own kind decides, not the level data's.
    game::BoxFeederType BoxFeederType = game::BoxFeederType::OpenFeederType;

    // The authored lines, by index; set once before the first Init, since the spawner knows a
    // line by its address.
    void SetBoxLines(std::vector<BoxLine> boxLines) { boxLines_ = std::move(boxLines); }
    const std::vector<BoxLine>& BoxLines() const { return boxLines_; }
    // The counter of boxes not yet shown, or nullptr; a label of the same map, which lives as
    // long as the feeder.
    void SetCounter(engine::TextLabel* counter) { counter_ = counter; }
    engine::TextLabel* Counter() const { return counter_; }

    const BoxFeederData& FeederData() const { return boxFeederData_; }
    // The level's spawner, from Init until Clear.
    BoxSpawner* Spawner() const { return boxSpawner_; }

    // Line i receives the data's line i, up to the shorter count. The spawner is the level's
    // and stays valid until this feeder's Clear.
    void Init(const BoxFeederData& boxFeederData, BoxSpawner& boxSpawner);
    // Empties every line (the boxes themselves are taken back by the level's clearing), ends
    // the loading it started and lets go of the level's spawner.
    void Clear();

    // A normal train's share: front boxes of exactly its colour, one per line per pass. The list
    // is the feeder's, valid until its next share.
    const std::vector<Box*>& ProvideBoxes(engine::Color color, int countBoxes);
    // A VIP train's share: boxes of its colour from anywhere, line after line; the list as above.
    const std::vector<Box*>& ProvideBoxBonus(engine::Color color, int countBoxes);

    void OnTriggerEnter(engine::Collider& other) override;

private:
    void InstantiateBoxes(int openedBoxCount, float duration);
    // The box leaves its line for a train and the line's queue sends the next one.
    void TakeBox(BoxLine& line, Box& box, std::vector<Box*>& result);
    void UpdateCounter();
    void CloseUpLines();

    BoxFeederData boxFeederData_;
    BoxSpawner* boxSpawner_ = nullptr;
    // The last share, kept so that handing out boxes allocates nothing once warm.
    std::vector<Box*> share_;
    std::vector<BoxLine> boxLines_;
    engine::TextLabel* counter_ = nullptr;
};

}  // namespace game
