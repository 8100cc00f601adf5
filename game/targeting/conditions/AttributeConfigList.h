// AttributeConfigList: the configuration binding placements to named rules.
#pragma once

#include <vector>

#include "game/targeting/conditions/AttributeExample.h"
#include "game/targeting/conditions/AttributePlacement.h"

namespace game {

struct AttributeConfigList {
    std::vector<AttributePlacement> Placements;
    std::vector<AttributeExample> Attributes;
};

}  // namespace game
