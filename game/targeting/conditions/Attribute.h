// Attribute: one attribute test, comparing an attribute's current value with its actions.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/targeting/conditions/AttributeAction.h"

namespace game {

struct Attribute {
    std::optional<std::string> Name;
    std::optional<std::string> ComparisonType = std::string("$and");
    // Absent is an error once the test is evaluated.
    std::optional<std::vector<AttributeAction>> Actions;
};

}  // namespace game
