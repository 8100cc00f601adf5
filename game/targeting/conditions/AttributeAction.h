// AttributeAction: one comparison operator of an attribute test with the operands it compares.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace game {

struct AttributeAction {
    // Absent (null in the rule file) is a missing operator, an error once an operand is compared.
    std::optional<std::string> Operator;
    // Absent is a missing list, an error of the attribute test; an absent operand compares as
    // unequal with "$eq" and fails the other operators.
    std::optional<std::vector<std::optional<std::string>>> Values;
};

}  // namespace game
