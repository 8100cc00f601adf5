// TrainListData: the trains of one start trail, in the order they are released.
#pragma once

#include <vector>

#include "game/level/RecordJson.h"
#include "game/level/TrainData.h"

namespace game {

struct TrainListData {
    std::vector<TrainData> TrainDatas;

    friend bool operator==(const TrainListData&, const TrainListData&) = default;
};

RAILBOX_RECORD(TrainListData, TrainDatas)

}  // namespace game
