// RulesCommand: reading the rule, values and configuration files and printing the check.
#include "app/RulesCommand.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string_view>
#include <system_error>

#include "app/PlayerAttributes.h"
#include "engine/core/Json.h"
#include "engine/core/JsonText.h"
#include "engine/core/RegularFile.h"
#include "engine/core/TerminalText.h"
#include "engine/prefs/DataFolder.h"
#include "game/targeting/conditions/AttributeCalculation.h"
#include "game/targeting/conditions/AttributeConditionsContainer.h"
#include "game/targeting/conditions/AttributeRuleReader.h"
#include "game/targeting/conditions/AttributeSources.h"
#include "game/targeting/conditions/GameAttributeValues.h"

namespace app {
namespace {

// Turns a rule record or a placement table, together with a set of attribute values, into one
// printed "true" or "false". The arguments are checked first, then the inputs are read one by one,
// and the first failure writes a line to the error stream and ends with code 2. The values come
// from a JSON table or from a player's stored data. They reach the check through a process-wide
// registration, not as arguments, so the check must run while the scope object that holds the
// registration is alive.
constexpr int BadInput = 2;

// "line 3, column 7": where the byte at 1-based `position` of `text` lies.
std::string LineAndColumn(std::string_view text, std::size_t position) {
    const std::string_view before = text.substr(0, position == 0 ? 0 : position - 1);
    const std::size_t lineStart = before.rfind('\n');
    const auto line = 1 + std::count(before.begin(), before.end(), '\n');
    const std::size_t column =
        before.size() - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The parser's reason without its "parse error at line 3, column 14: " head.
std::string ParseReason(const std::string& text) {
    // Cuts at the first ": " only, so a later colon inside the reason stays; a text with no such
    // head is returned whole.
    const std::size_t colon = text.find(": ");
    return colon == std::string::npos ? text : text.substr(colon + 2);
}

// The file's JSON, or nothing with `error` saying why.
std::optional<engine::Json> ReadJson(const std::string& path, std::string& error) {
    const engine::RegularFile::Reading reading =
        engine::RegularFile::Read(path, engine::ReadLimits::kRules);
    if (!reading) {
        using Fault = engine::RegularFile::Fault;
        // For a path that is not a regular file the reason continues the sentence after "it"; for
        // the remaining faults it stands alone.
        error = reading.Why == Fault::Missing      ? "cannot be read"
                : reading.Why == Fault::NotRegular ? "cannot be read: it " + reading.Reason
                                                   : reading.Reason;
        return std::nullopt;
    }
    engine::JsonText::Fault fault;
    auto json = engine::JsonText::Parse(*reading.Text, &fault);
    if (!json && fault.Why == engine::JsonText::Fault::Kind::Syntax && fault.Byte > 0) {
        error = "is not valid JSON: " + LineAndColumn(*reading.Text, fault.Byte) + ": " +
                ParseReason(fault.Text);
    } else if (!json && fault.Why == engine::JsonText::Fault::Kind::Syntax) {
        error = "is not valid JSON: " + fault.Text;
    } else if (!json) {
        error = fault.Describe();
    }
    return json;
}

// Entries are added as they are met, so a failure leaves the earlier ones in `sources`; the caller
// gives up on false and never uses them.
bool ReadValues(const engine::Json& json, game::AttributeSources& sources, std::string& error) {
    if (!json.is_object()) {
        error = "an object from attribute name to value was expected";
        return false;
    }
    for (const auto& [name, value] : json.items()) {
        if (value.is_string()) {
            sources.AddValue(name, value.get<std::string>());
        } else if (value.is_null()) {
            // A null is still added, as a name with an empty optional, whereas a name left out of
            // the object is not added at all.
            sources.AddValue(name, std::nullopt);
        } else if (value.is_boolean()) {
            // Capitalised words, unlike JSON's own true and false, so dump() would not give the
            // same text here.
            sources.AddValue(name, value.get<bool>() ? "True" : "False");
        } else if (value.is_number()) {
            // The number's JSON text becomes the value: 5 gives "5", and 1.50 gives "1.5", as the
            // written form is lost in parsing.
            sources.AddValue(name, value.dump());
        } else {
            error = name + ": a string, number, boolean or null was expected";
            return false;
        }
    }
    return true;
}

// Restores the game's value sources and placement tables however the command ends.
class InstalledSources {
public:
    // Only the address is handed on, so `sources` must outlive this object.
    explicit InstalledSources(const game::AttributeSources& sources) {
        game::GameAttributeValues::InstallSources(&sources);
    }
    ~InstalledSources() {
        game::GameAttributeValues::InstallSources(nullptr);
        game::AttributeConditionsContainer::Clear();
    }
    // A copy would uninstall the sources when it died, while the first object still counted on
    // them.
    InstalledSources(const InstalledSources&) = delete;
    InstalledSources& operator=(const InstalledSources&) = delete;
};

}  // namespace

int RunRulesEval(const RulesEvalArgs& args, std::ostream& out, std::ostream& err) {
    // Path and reason are escaped together, since both can carry text from outside that the
    // terminal would act on.
    const auto fail = [&](const std::string& path, const std::string& error) {
        err << "railbox rules eval: " << engine::TerminalText::Escape(path + ": " + error) << '\n';
        return BadInput;
    };
    // True when exactly one of the two is given; both or neither pass.
    if (args.placement.empty() != args.configPath.empty()) {
        err << "railbox rules eval: --placement and --config go together\n";
        return BadInput;
    }
    if (args.fromPlayer && !args.attributesPath.empty()) {
        err << "railbox rules eval: --from-player and --attributes cannot be used together\n";
        return BadInput;
    }
    if (args.rulePath.empty() && args.placement.empty()) {
        err << "railbox rules eval: a rule file or --placement with --config is needed\n";
        return BadInput;
    }
    std::string error;

    game::AttributeCondition condition;
    // A rule file given beside a placement is still read and must be valid, though the placement
    // then decides the result.
    if (!args.rulePath.empty()) {
        const std::optional<engine::Json> json = ReadJson(args.rulePath, error);
        if (!json) {
            return fail(args.rulePath, error);
        }
        if (!game::AttributeRuleReader::ReadCondition(*json, condition, error)) {
            return fail(args.rulePath, "not a rule record: " + error);
        }
    }
    game::AttributeConfigList config;
    if (!args.configPath.empty()) {
        const std::optional<engine::Json> json = ReadJson(args.configPath, error);
        if (!json) {
            return fail(args.configPath, error);
        }
        if (!game::AttributeRuleReader::ReadConfigList(*json, config, error)) {
            return fail(args.configPath, "not a placement configuration: " + error);
        }
    }
    game::AttributeSources sources;
    if (!args.attributesPath.empty()) {
        const std::optional<engine::Json> json = ReadJson(args.attributesPath, error);
        if (!json) {
            return fail(args.attributesPath, error);
        }
        if (!ReadValues(*json, sources, error)) {
            return fail(args.attributesPath, "not a table of attribute values: " + error);
        }
    }

    // Declared before `installed`, so it is destroyed after it: the sources are uninstalled before
    // the object that owns them goes.
    std::unique_ptr<PlayerAttributes> player;
    if (args.fromPlayer) {
        const std::filesystem::path dataDir = engine::DataFolder::Resolve(args.dataDir);
        if (dataDir.empty()) {
            err << "railbox rules eval: --from-player: no data folder: set XDG_DATA_HOME or "
                   "HOME, or pass --data-dir\n";
            return BadInput;
        }
        player = PlayerAttributes::Open(dataDir, error);
        if (!player) {
            err << "railbox rules eval: --from-player: " << engine::TerminalText::Escape(error)
                << '\n';
            return BadInput;
        }
    }

    // Both branches are lvalues, so the conditional yields a reference to one of them and no
    // temporary copy whose address would dangle.
    const InstalledSources installed(player ? player->Sources() : sources);
    bool result = false;
    if (!args.placement.empty()) {
        // Loaded only once `installed` exists, as its destructor is what clears the table again.
        game::AttributeConditionsContainer::Load(config);
        result = game::AttributeCalculation::CheckAttributes(args.placement);
    } else {
        result = game::AttributeCalculation::CheckAttribute(condition);
    }
    out << (result ? "true" : "false") << '\n';
    return 0;
}

}  // namespace app
