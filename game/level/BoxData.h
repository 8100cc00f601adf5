// BoxData: one box of a level, named by the palette key of its colour.
#pragma once

#include <string>

#include "game/level/RecordJson.h"

namespace game {

struct BoxData {
    std::string MaterialDataName;

    friend bool operator==(const BoxData&, const BoxData&) = default;
};

RAILBOX_RECORD(BoxData, MaterialDataName)

}  // namespace game
