// AttributeRuleReader: reads rule records and the placement configuration from their JSON form.
#pragma once

#include <string>

#include "engine/core/Json.h"
#include "game/targeting/conditions/AttributeCondition.h"
#include "game/targeting/conditions/AttributeConfigList.h"

namespace game {

// Keys are the records' field names (case-sensitive); every scalar is a JSON string or null,
// lists are arrays or null. An absent list of tests or nested groups reads as empty, a null
// one as absent; an absent or null "ComparisonType" reads as "$and" or absent. Keys the
// record does not have are errors, so a file of another kind is not taken for a rule.
class AttributeRuleReader {
public:
    // False with `error` naming the offending field, e.g.
    // "Attributes[0].Actions: a list was expected, found a string".
    static bool ReadCondition(const engine::Json& json, AttributeCondition& condition,
                              std::string& error);
    static bool ReadConfigList(const engine::Json& json, AttributeConfigList& config,
                               std::string& error);
};

}  // namespace game
