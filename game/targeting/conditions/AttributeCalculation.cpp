// AttributeCalculation: the checks by placement and by group.
#include "game/targeting/conditions/AttributeCalculation.h"

#include "game/targeting/conditions/AttributeConditionsContainer.h"

namespace game {

bool AttributeCalculation::CheckAttributes(std::string_view attributePlacement) {
    const AttributeRule* rule = AttributeConditionsContainer::GetAttributeGroup(attributePlacement);
    // Null covers unloaded tables, an unbound placement and a rule without a condition. An empty
    // rule is stopped here and never reaches Check().
    if (rule == nullptr || rule->IsEmpty()) {
        return false;
    }
    return rule->Check();
}

// Unlike the check by placement, an empty group is not turned away here but goes to Check().
bool AttributeCalculation::CheckAttribute(const AttributeCondition& condition) {
    return AttributeRule(condition).Check();
}

bool AttributeCalculation::CheckAttribute(const AttributeRule& rule) {
    return rule.Check();
}

}  // namespace game
