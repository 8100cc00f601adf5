// RulesCommand: `railbox rules eval`, evaluating a targeting rule against given attribute values.
#pragma once

#include <iosfwd>
#include <string>

namespace app {

struct RulesEvalArgs {
    // The rule record (an AttributeCondition); may be left empty when a placement is given.
    std::string rulePath;
    // An object from attribute name to the value its source returns; empty for none, so every
    // name has no source.
    std::string attributesPath;
    // With configPath (an AttributeConfigList), the rule is asked through this placement.
    std::string placement;
    std::string configPath;
};

// Prints "true" or "false" on `out` and returns 0 whatever the rule's result; the engine's
// warnings go to the log. A file that cannot be read, does not parse or is not of its record
// kind is reported on `err` with the file named, and the exit code is 2.
int RunRulesEval(const RulesEvalArgs& args, std::ostream& out, std::ostream& err);

}  // namespace app
