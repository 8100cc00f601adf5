// RulesCommand: `railbox rules eval`, evaluating a targeting rule against given attribute values.
#pragma once

#include <filesystem>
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
    // Instead of a values file: the real attribute values of the player whose data is in
    // dataDir (empty for the usual data folder), read as the game reads them from a private copy
    // of the store, so the player's folder never changes.
    bool fromPlayer = false;
    std::filesystem::path dataDir = {};
};

// Prints "true" or "false" on `out` and returns 0 whatever the rule's result; the engine's
// warnings go to the log. A file that cannot be read, does not parse or is not of its record
// kind is reported on `err` with the file named, and the exit code is 2; so are a missing or
// damaged player's store and --from-player together with --attributes.
int RunRulesEval(const RulesEvalArgs& args, std::ostream& out, std::ostream& err);

}  // namespace app
