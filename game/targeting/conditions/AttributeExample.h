// AttributeExample: a named rule, its name and its top group.
#pragma once

#include <optional>
#include <string>

#include "game/targeting/conditions/AttributeCondition.h"

namespace game {

struct AttributeExample {
    std::optional<std::string> Name;
    // Absent (null in the configuration) binds the name to no group.
    std::optional<game::AttributeCondition> AttributeCondition;
};

}  // namespace game
