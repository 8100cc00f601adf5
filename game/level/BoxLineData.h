// BoxLineData: the boxes of one feeder line in the order in which they enter it.
#pragma once

#include <vector>

#include "game/level/BoxData.h"
#include "game/level/RecordJson.h"

namespace game {

struct BoxLineData {
    std::vector<BoxData> BoxDatas;

    friend bool operator==(const BoxLineData&, const BoxLineData&) = default;
};

RAILBOX_RECORD(BoxLineData, BoxDatas)

}  // namespace game
