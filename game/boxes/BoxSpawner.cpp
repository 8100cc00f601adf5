// BoxSpawner: the queues of the level's box lines and the boxes' way out of and back into the
// pool.
#include "game/boxes/BoxSpawner.h"

#include <algorithm>
#include <string>

#include "engine/core/Delegate.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/boxes/Box.h"
#include "game/boxes/BoxLine.h"
#include "game/level/BoxLineData.h"
#include "game/level/IGetMaterials.h"
#include "game/level/MaterialsData.h"

namespace game {

// Moves box data from per-line queues into live boxes and takes those boxes back. RegisterBoxLine
// has to come first, since filling or topping up a line without a queue does nothing. Data leaves
// its queue as its box is made, so a queue holds only what is still to come. Each box carries
// ReturnToPool as its release handler, which closes the loop when Box::DisableToPool raises the
// event.
BoxSpawner::BoxSpawner(engine::ObjectPool<Box>& boxPool, const IGetMaterials& getterMaterials)
    : boxPool_(boxPool), getterMaterials_(getterMaterials) {}

void BoxSpawner::RegisterBoxLine(const BoxLine& boxLine, const BoxLineData& boxLineDatas) {
    dataQueuesByBoxLine_[&boxLine] =
        std::deque<BoxData>(boxLineDatas.BoxDatas.begin(), boxLineDatas.BoxDatas.end());
}

void BoxSpawner::InitBoxLine(engine::Vec3 offset, BoxLine& boxLine, int maxSpawnCount,
                             float duration) {
    auto it = dataQueuesByBoxLine_.find(&boxLine);
    if (it == dataQueuesByBoxLine_.end()) {
        return;
    }
    std::deque<BoxData>& queue = it->second;
    // A queue of 5 with a limit of 3 gives 3 boxes and leaves 2 queued. A negative limit counts as
    // 0, and the line is then still initialised, with no boxes.
    const int count = std::max(0, std::min(static_cast<int>(queue.size()), maxSpawnCount));
    std::vector<Box*> boxes;
    boxes.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const BoxData data = std::move(queue.front());
        queue.pop_front();
        boxes.push_back(GetBox(&data));
    }
    boxLine.Init(boxes, offset, duration);
}

Box* BoxSpawner::GetBox(const BoxData* boxData) {
    if (!boxData) {
        return nullptr;
    }
    Box& box = boxPool_.GetElement();
    // Subscribed anew on each trip out of the pool, because the box's reset clears its handlers.
    box.OnBoxDisabled.Subscribe(engine::Delegate<void(Box&)>(this, &BoxSpawner::ReturnToPool));
    if (const MaterialsData* material =
            getterMaterials_.GetMaterialDataByName(boxData->MaterialDataName)) {
        box.Init(*material);
    } else {
        // The level data names a colour its palette lacks: the box matches no train.
        engine::Log::Error("BoxSpawner: the palette has no colour \"" + boxData->MaterialDataName +
                           "\"; the box gets no material");
        // Init still has to run here: it shows the crate again and restores its scale, which the
        // last use may have changed.
        MaterialsData none;
        none.Color = engine::Color::Clear();
        box.Init(none);
    }
    box.Activate();
    return &box;
}

void BoxSpawner::SpawnNextBoxForLine(BoxLine& boxLine) {
    auto it = dataQueuesByBoxLine_.find(&boxLine);
    if (it == dataQueuesByBoxLine_.end() || it->second.empty()) {
        return;
    }
    const BoxData data = std::move(it->second.front());
    it->second.pop_front();
    // The box only appears at the spawn point; it slides into place when the line's positions are
    // next updated.
    boxLine.AddBox(GetBox(&data));
}

void BoxSpawner::ReturnToPool(Box& box) {
    // After Box::DisableToPool the event is already empty and this removes nothing; it matters
    // when the method is reached another way, so that the next GetBox does not add a second
    // handler.
    box.OnBoxDisabled.Unsubscribe(engine::Delegate<void(Box&)>(this, &BoxSpawner::ReturnToPool));
    if (engine::Transform* container = boxPool_.Container()) {
        box.GetTransform().SetPosition(container->Position());
    }
    boxPool_.ReturnElementToPool(box);
}

int BoxSpawner::DataCount(const std::vector<BoxLine>& boxLines) const {
    int count = 0;
    for (const BoxLine& line : boxLines) {
        if (const std::deque<BoxData>* queue = QueueOf(line)) {
            // Queues of 4 and 2 add up to 6; boxes already standing in a line are not counted, and
            // an unregistered line adds nothing.
            count += static_cast<int>(queue->size());
        }
    }
    return count;
}

const std::deque<BoxData>* BoxSpawner::QueueOf(const BoxLine& boxLine) const {
    auto it = dataQueuesByBoxLine_.find(&boxLine);
    return it == dataQueuesByBoxLine_.end() ? nullptr : &it->second;
}

}  // namespace game
