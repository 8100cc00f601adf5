// RegisterTargetingComponents: the template name and JSON fields of the rule checker a scene can
// carry for trying a targeting rule by hand.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Registers "AttributeChecker":
//   "parameters": [{"Name": "level", "Value": "12"}, ...]   the attribute values to check with
//   "dataToCheck": {...}      the rule, an AttributeCondition record (docs/attribute-rules.md)
//   "result": false           the result shown until the first check
//   "checkButton": "Path/To"  optional: a Button whose click runs the check
void RegisterTargetingComponents(engine::ComponentRegistry& registry);

}  // namespace game
