// AttributeCalculation: whether the player's attribute values match a targeting rule.
#pragma once

#include <string_view>

#include "game/targeting/conditions/AttributeCondition.h"
#include "game/targeting/conditions/AttributeRule.h"

namespace game {

class AttributeCalculation {
public:
    // The rule bound to the placement; false for an unbound placement and for a rule without
    // tests and nested groups (absent lists count as empty).
    static bool CheckAttributes(std::string_view attributePlacement);
    // The group evaluated directly; it is laid out anew on every call.
    static bool CheckAttribute(const AttributeCondition& condition);
    // A rule laid out beforehand: evaluated without allocating.
    static bool CheckAttribute(const AttributeRule& rule);
};

}  // namespace game
