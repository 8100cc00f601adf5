// BoxFeederData: the content of one box feeder, line by line. The feeder placed on the map
// decides whether it is open or closed; FeederType is carried along and has no effect.
#pragma once

#include <vector>

#include "game/level/BoxFeederType.h"
#include "game/level/BoxLineData.h"
#include "game/level/RecordJson.h"

namespace game {

struct BoxFeederData {
    BoxFeederType FeederType = BoxFeederType::OpenFeederType;
    std::vector<BoxLineData> BoxLineDatas;

    friend bool operator==(const BoxFeederData&, const BoxFeederData&) = default;
};

RAILBOX_RECORD(BoxFeederData, FeederType, BoxLineDatas)

}  // namespace game
