// AttributeChecker: a component for trying a targeting rule by hand in a scene. The rule is
// evaluated with the authored parameters as the attribute values, not the player's: a designer
// sets up the player the rule is meant for and sees whether it matches, whatever the store holds.
#pragma once

#include <vector>

#include "engine/core/SceneBehaviour.h"
#include "game/targeting/AttributeParameter.h"
#include "game/targeting/conditions/AttributeCondition.h"

namespace game {

class AttributeChecker final : public engine::SceneBehaviour {
public:
    AttributeChecker(std::vector<AttributeParameter> parameters, AttributeCondition dataToCheck,
                     bool result);

    // Evaluates the rule into Result() and logs "End Check with result: True; Time spend 0.1ms"
    // with the milliseconds the check took on the engine's clock. A name authored twice takes the
    // later value; a name not authored has no source and reads as the empty string.
    void CheckAttribute();

    const std::vector<AttributeParameter>& Parameters() const { return parameters_; }
    const AttributeCondition& DataToCheck() const { return dataToCheck_; }
    bool Result() const { return result_; }

private:
    std::vector<AttributeParameter> parameters_;
    AttributeCondition dataToCheck_;
    bool result_;
};

}  // namespace game
