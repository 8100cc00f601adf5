// TrainData: one train of a start trail: its freight wagons and the palette key of its colour.
#pragma once

#include <cstdint>
#include <string>

#include "game/level/RecordJson.h"

namespace game {

struct TrainData {
    std::int32_t CountWagons = 0;
    std::string MaterialDataName;

    friend bool operator==(const TrainData&, const TrainData&) = default;
};

RAILBOX_RECORD(TrainData, CountWagons, MaterialDataName)

}  // namespace game
