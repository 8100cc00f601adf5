// AttributeCondition: a group of attribute tests and nested groups combined by one logical type.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/targeting/conditions/Attribute.h"

namespace game {

struct AttributeCondition {
    std::optional<std::string> ComparisonType = std::string("$and");
    // An absent list of tests is an error for whoever evaluates the group.
    std::optional<std::vector<Attribute>> Attributes = std::vector<Attribute>{};
    // An absent list of nested groups gives the group's default once its tests are through.
    std::optional<std::vector<AttributeCondition>> AttributeConditions =
        std::vector<AttributeCondition>{};
};

}  // namespace game
