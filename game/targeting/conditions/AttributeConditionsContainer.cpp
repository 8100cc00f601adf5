// AttributeConditionsContainer: loading the placement tables and looking a placement's rule up.
#include "game/targeting/conditions/AttributeConditionsContainer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/ResourceStore.h"
#include "game/targeting/conditions/AttributeRuleReader.h"

namespace game {
namespace {

// A repeated key overwrites the earlier value in its old position, so the last duplicate in the
// configuration wins.
template <typename Value>
void Put(std::vector<std::pair<std::string, Value>>& table, const std::string& key, Value value) {
    const auto found = std::find_if(table.begin(), table.end(),
                                    [&](const auto& entry) { return entry.first == key; });
    if (found != table.end()) {
        found->second = std::move(value);
    } else {
        table.emplace_back(key, std::move(value));
    }
}

}  // namespace

// The static is created on first use. An empty optional means nothing is loaded, which is distinct
// from loaded tables that hold no entries.
std::optional<AttributeConditionsContainer::Tables>& AttributeConditionsContainer::State() {
    static std::optional<Tables> tables;
    return tables;
}

void AttributeConditionsContainer::Load(const AttributeConfigList& config) {
    Tables tables;
    for (const AttributePlacement& placement : config.Placements) {
        // A placement lacking either its own name or the attribute name it points to is skipped.
        if (placement.Placement && placement.AttributeName) {
            Put(tables.placements, *placement.Placement, *placement.AttributeName);
        }
    }
    for (const AttributeExample& example : config.Attributes) {
        if (example.Name) {
            // A named example without a condition still gets an entry, holding no rule. The lookup
            // answers null for it, whereas a name with no entry at all gets the empty group.
            std::optional<AttributeRule> rule;
            if (example.AttributeCondition) {
                rule.emplace(*example.AttributeCondition);
            }
            Put(tables.rules, *example.Name, std::move(rule));
        }
    }
    // The new tables replace the old ones only once both are built, so an exception while laying
    // out a rule leaves the old ones in force. Rule pointers handed out earlier point into the
    // replaced tables and must not be kept across a load.
    State() = std::move(tables);
}

void AttributeConditionsContainer::Clear() {
    State().reset();
}

// The current tables change only on Loaded; the other two results leave them alone, and the caller
// decides whether to clear them. A missing resource is not logged, a refused one is.
AttributeConditionsContainer::Read AttributeConditionsContainer::LoadResource() {
    const engine::ResourceStore& resources = engine::Platform::Resources();
    if (!resources.Exists(ConfigResource)) {
        return Read::Absent;
    }
    const std::string file = resources.FileOf(ConfigResource).string();
    std::string error;
    const std::optional<engine::Json> json = resources.LoadJson(ConfigResource, &error);
    AttributeConfigList config;
    if (!json) {
        engine::Log::Error("placement tables not loaded: " + error);
        return Read::Refused;
    }
    if (!AttributeRuleReader::ReadConfigList(*json, config, error)) {
        engine::Log::Error("placement tables not loaded: " + file +
                           ": not a placement configuration: " + error);
        return Read::Refused;
    }
    Load(config);
    return Read::Loaded;
}

// At start-up anything short of a successful load leaves the tables cleared.
void AttributeConditionsContainer::InitializeAttributes() {
    if (LoadResource() != Read::Loaded) {
        Clear();
    }
}

// A refused file keeps the tables loaded before, so a broken update does not switch off working
// rules; only a missing resource clears them.
void AttributeConditionsContainer::UpdateAttributes() {
    if (LoadResource() == Read::Absent) {
        Clear();
    }
}

// The tables are read again when the game returns to the foreground; going to the background does
// nothing.
void AttributeConditionsContainer::OnAppPause(bool isPause) {
    if (!isPause) {
        UpdateAttributes();
    }
}

// The lookup takes two steps: the placement gives an attribute name, and that name gives the rule.
// The empty group is static so that its address stays valid after the return.
const AttributeRule* AttributeConditionsContainer::GetAttributeGroup(std::string_view placement) {
    static const AttributeRule emptyGroup;
    const std::optional<Tables>& tables = State();
    if (!tables) {
        engine::Log::Warning("Error in GetAttributeGroup: the placement tables are not loaded");
        return nullptr;
    }
    const auto bound = std::find_if(tables->placements.begin(), tables->placements.end(),
                                    [&](const auto& entry) { return entry.first == placement; });
    if (bound == tables->placements.end()) {
        return nullptr;
    }
    const auto rule = std::find_if(tables->rules.begin(), tables->rules.end(),
                                   [&](const auto& entry) { return entry.first == bound->second; });
    if (rule == tables->rules.end()) {
        return &emptyGroup;
    }
    // The pointer leads into the shared tables, so it holds only until the next load or clear.
    return rule->second ? &*rule->second : nullptr;
}

}  // namespace game
