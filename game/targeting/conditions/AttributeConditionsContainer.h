// AttributeConditionsContainer: the tables binding placements to named rules.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/targeting/conditions/AttributeConfigList.h"
#include "game/targeting/conditions/AttributeRule.h"

namespace game {

class AttributeConditionsContainer {
public:
    // The optional configuration the game loads its tables from: a resource path of the assets
    // (Targeting/AttributeConfig.json), absent in the shipped game.
    static constexpr const char* ConfigResource = "Targeting/AttributeConfig";

    // At start: the tables of the configuration resource, or no tables while it is absent or
    // refused (with an error naming the file and the field), so every placement checks false.
    static void InitializeAttributes();
    // A refresh (the game runs it when it comes back from the background): the resource read
    // again; a removed one unloads the tables, a refused one keeps the tables as they were.
    static void UpdateAttributes();
    // Runs UpdateAttributes when the application comes back (isPause false).
    static void OnAppPause(bool isPause);

    // Replaces both tables with the configuration's, laying every rule out once. A later
    // entry under the same placement or rule name replaces an earlier one; entries without a
    // name are left out.
    static void Load(const AttributeConfigList& config);
    static void Clear();

    // The rule bound to the placement: nothing for a placement that is not bound, a rule whose
    // name has no group, or before the tables are loaded (then with a warning); an empty
    // "$and" group for a bound name that is not among the rules. Valid until the next Load.
    static const AttributeRule* GetAttributeGroup(std::string_view placement);

private:
    struct Tables {
        std::vector<std::pair<std::string, std::string>> placements;
        std::vector<std::pair<std::string, std::optional<AttributeRule>>> rules;
    };

    static std::optional<Tables>& State();
    enum class Read { Loaded, Absent, Refused };
    // Loads the configuration resource into the tables when it is there and sound.
    static Read LoadResource();
};

}  // namespace game
