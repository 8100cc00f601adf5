// BoxSpawner: one per level, shared by the level's feeders. It keeps, for each box line, the
// queue of boxes still to come, makes boxes of the level's colours from the box pool and takes
// each box back into the pool when it lands in a wagon.
#pragma once

#include <deque>
#include <unordered_map>
#include <vector>

#include "engine/core/Vec3.h"
#include "game/level/BoxData.h"

namespace engine {
template <class T>
class ObjectPool;
}

namespace game {

class Box;
class BoxLine;
class IGetMaterials;
struct BoxLineData;

class BoxSpawner {
public:
    // The pool lives for the whole run and the palette for the level; both outlive the spawner.
    BoxSpawner(engine::ObjectPool<Box>& boxPool, const IGetMaterials& getterMaterials);
    // Boxes hold the spawner as their release handler, so it stays where it was made.
    BoxSpawner(const BoxSpawner&) = delete;
    BoxSpawner& operator=(const BoxSpawner&) = delete;

    // The line's queue becomes all of the data's boxes, in order, replacing an earlier queue.
    // The line is known by its address: it must stay where it is while the spawner is used.
    void RegisterBoxLine(const BoxLine& boxLine, const BoxLineData& boxLineDatas);
    // Fills a registered line with up to `maxSpawnCount` boxes from the front of its queue; they
    // enter at the spawn point and slide into their places over `duration`.
    void InitBoxLine(engine::Vec3 offset, BoxLine& boxLine, int maxSpawnCount, float duration);
    // An active box of the data's colour from the pool, with the release handler subscribed;
    // nullptr for no data.
    Box* GetBox(const BoxData* boxData);
    // The next box of the line's queue, if any, joins the back of the line.
    void SpawnNextBoxForLine(BoxLine& boxLine);
    // The release handler of every box made here: back into the pool, at its container.
    void ReturnToPool(Box& box);
    // The boxes still queued for the given lines.
    int DataCount(const std::vector<BoxLine>& boxLines) const;

    // The boxes still to come for a line, front first; nullptr for a line never registered.
    const std::deque<BoxData>* QueueOf(const BoxLine& boxLine) const;

private:
    engine::ObjectPool<Box>& boxPool_;
    const IGetMaterials& getterMaterials_;
    std::unordered_map<const BoxLine*, std::deque<BoxData>> dataQueuesByBoxLine_;
};

}  // namespace game
