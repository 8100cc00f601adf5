// AttributeRuleReader: the JSON form of the rule records, checked field by field.
#include "game/targeting/conditions/AttributeRuleReader.h"

#include <initializer_list>
#include <optional>
#include <string_view>

#include "game/targeting/conditions/AttributeRule.h"

namespace game {
namespace {

// Walks one document, keeping the path of the field being read for the error text.
class Reader {
public:
    // Keeps a reference to the caller's text and writes it only on failure, so a successful read
    // leaves it as it was.
    explicit Reader(std::string& error) : error_(error) {}

    bool Condition(const engine::Json& json, int depth, AttributeCondition& condition) {
        // The same limit as in AttributeRule: 64 levels pass and the 65th is refused, so a
        // condition read here does not fail there for its depth. Checking on entry also bounds the
        // recursion.
        if (depth > AttributeRule::MaxDepth) {
            return Fail("groups are nested deeper than " + std::to_string(AttributeRule::MaxDepth) +
                        " levels");
        }
        if (!Record(json, "a group", {"ComparisonType", "Attributes", "AttributeConditions"})) {
            return false;
        }
        // The chain stops at the first failure, so the error names the first bad field in this
        // order, not in the order of the document. Fields read before it stay filled.
        return OptionalString(json, "ComparisonType", condition.ComparisonType) &&
               List(json, "Attributes", condition.Attributes,
                    [&](const engine::Json& item, Attribute& test) { return Test(item, test); }) &&
               List(json, "AttributeConditions", condition.AttributeConditions,
                    [&](const engine::Json& item, AttributeCondition& child) {
                        // Siblings get the same depth; only nesting adds to it.
                        return Condition(item, depth + 1, child);
                    });
    }

    bool ConfigList(const engine::Json& json, AttributeConfigList& config) {
        if (!Record(json, "a placement configuration", {"Placements", "Attributes"})) {
            return false;
        }
        // List needs optionals to tell null from a list. That difference ends here: an absent key
        // and null both become an empty list in the configuration.
        std::optional<std::vector<AttributePlacement>> placements;
        std::optional<std::vector<AttributeExample>> examples;
        const bool read =
            List(json, "Placements", placements,
                 [&](const engine::Json& item, AttributePlacement& placement) {
                     return Record(item, "a placement", {"Placement", "AttributeName"}) &&
                            OptionalString(item, "Placement", placement.Placement) &&
                            OptionalString(item, "AttributeName", placement.AttributeName);
                 }) &&
            List(json, "Attributes", examples,
                 [&](const engine::Json& item, AttributeExample& example) {
                     return Example(item, example);
                 });
        // Copied even when the reading failed, so the configuration can hold a part of the
        // document; only the returned value tells whether it is complete.
        config.Placements = placements.value_or(std::vector<AttributePlacement>{});
        config.Attributes = examples.value_or(std::vector<AttributeExample>{});
        return read;
    }

private:
    bool Test(const engine::Json& json, Attribute& test) {
        return Record(json, "an attribute test", {"Name", "ComparisonType", "Actions"}) &&
               OptionalString(json, "Name", test.Name) &&
               OptionalString(json, "ComparisonType", test.ComparisonType) &&
               List(json, "Actions", test.Actions,
                    [&](const engine::Json& item, AttributeAction& action) {
                        return Action(item, action);
                    });
    }

    bool Action(const engine::Json& json, AttributeAction& action) {
        return Record(json, "an action", {"Operator", "Values"}) &&
               OptionalString(json, "Operator", action.Operator) &&
               List(json, "Values", action.Values,
                    [&](const engine::Json& item, std::optional<std::string>& value) {
                        // A null among the values is kept as an absent operand, so "us", null
                        // gives two entries.
                        return StringOrNull(item, value);
                    });
    }

    bool Example(const engine::Json& json, AttributeExample& example) {
        if (!Record(json, "a named rule", {"Name", "AttributeCondition"}) ||
            !OptionalString(json, "Name", example.Name)) {
            return false;
        }
        const auto found = json.find("AttributeCondition");
        // A missing key and null differ: the missing key gives a default-built condition, while
        // null leaves the optional without one, which binds the name to no group.
        if (found == json.end()) {
            example.AttributeCondition.emplace();
            return true;
        }
        if (found->is_null()) {
            return true;
        }
        Enter(".AttributeCondition");
        example.AttributeCondition.emplace();
        // The depth starts again at 1, so every named rule has the full number of levels.
        if (!Condition(*found, 1, *example.AttributeCondition)) {
            // The path is not wound back after a failure. The error text is already written by
            // then and the reader is not used again.
            return false;
        }
        Leave(".AttributeCondition");
        return true;
    }

    // Has to run before the fields are looked up, as it makes sure the value is an object. Unknown
    // keys are refused, so a misspelled "Atributes" is reported and not silently read as an absent
    // list.
    bool Record(const engine::Json& json, std::string_view what,
                std::initializer_list<std::string_view> fields) {
        if (!json.is_object()) {
            return Fail(std::string(what) + " (an object) was expected, found " + TypeOf(json));
        }
        for (const auto& [key, value] : json.items()) {
            bool known = false;
            for (std::string_view field : fields) {
                known = known || key == field;
            }
            if (!known) {
                // The path names the record holding the key, not the key itself, so the key goes
                // into the text.
                return Fail("unknown field '" + key + "' in " + std::string(what));
            }
        }
        return true;
    }

    // An absent key keeps the field's default; null makes it absent.
    bool OptionalString(const engine::Json& json, const char* key,
                        std::optional<std::string>& value) {
        const auto found = json.find(key);
        if (found == json.end()) {
            return true;
        }
        // The dot belongs to the part, so Leave takes it off together with the key.
        const std::string part = std::string(".") + key;
        Enter(part);
        if (!StringOrNull(*found, value)) {
            return false;
        }
        Leave(part);
        return true;
    }

    bool StringOrNull(const engine::Json& json, std::optional<std::string>& value) {
        if (json.is_null()) {
            value.reset();
            return true;
        }
        // Nothing is converted: the number 5 is refused where "5" is accepted, so numeric operands
        // have to be written as strings.
        if (!json.is_string()) {
            return Fail("a string was expected, found " + TypeOf(json));
        }
        value = json.get<std::string>();
        return true;
    }

    // An absent key is an empty list for lists that have one as default, absent otherwise;
    // null is an absent list.
    template <typename Item, typename ReadItem>
    bool List(const engine::Json& json, const char* key, std::optional<std::vector<Item>>& list,
              ReadItem readItem) {
        const auto found = json.find(key);
        if (found == json.end()) {
            return true;
        }
        const std::string part = std::string(".") + key;
        Enter(part);
        if (found->is_null()) {
            // Overrides a default the field may have; a missing key returned above without
            // touching it.
            list.reset();
            Leave(part);
            return true;
        }
        if (!found->is_array()) {
            return Fail("a list was expected, found " + TypeOf(*found));
        }
        // Drops the default content, so the list holds just the document's items, and an empty
        // array gives a present, empty list.
        list.emplace();
        list->reserve(found->size());
        for (std::size_t index = 0; index < found->size(); ++index) {
            const std::string item = "[" + std::to_string(index) + "]";
            Enter(item);
            // The item is built with its defaults inside the list and filled in place, so keys
            // missing from it keep those defaults. A refused item stays in the list, half read.
            if (!readItem((*found)[index], list->emplace_back())) {
                return false;
            }
            Leave(item);
        }
        Leave(part);
        return true;
    }

    static std::string TypeOf(const engine::Json& json) {
        switch (json.type()) {
            case engine::Json::value_t::null:
                return "null";
            case engine::Json::value_t::object:
                return "an object";
            case engine::Json::value_t::array:
                return "a list";
            case engine::Json::value_t::string:
                return "a string";
            case engine::Json::value_t::boolean:
                return "a boolean";
            // The kinds of number, signed, unsigned and floating, share this branch.
            default:
                return "a number";
        }
    }

    void Enter(std::string_view part) { path_ += part; }
    // Cuts by length without looking at the text, so each Leave needs the part of the latest
    // Enter: taking "[0]" off ".Attributes[0]" leaves ".Attributes".
    void Leave(std::string_view part) { path_.resize(path_.size() - part.size()); }

    bool Fail(const std::string& text) {
        // Drops the leading dot: ".Attributes[0].Name" is reported as "Attributes[0].Name: a
        // string was expected, found a number". The path is empty for an error in the outermost
        // record, and then the text stands alone.
        const std::string_view path =
            std::string_view(path_).substr(!path_.empty() && path_[0] == '.' ? 1 : 0);
        error_ = path.empty() ? text : std::string(path) + ": " + text;
        return false;
    }

    std::string& error_;
    std::string path_;
};

}  // namespace

bool AttributeRuleReader::ReadCondition(const engine::Json& json, AttributeCondition& condition,
                                        std::string& error) {
    // Cleared first because missing keys leave their fields untouched, so values of an earlier
    // read would otherwise remain. After a failure the condition may be partly filled.
    condition = AttributeCondition{};
    return Reader(error).Condition(json, 1, condition);
}

bool AttributeRuleReader::ReadConfigList(const engine::Json& json, AttributeConfigList& config,
                                         std::string& error) {
    config = AttributeConfigList{};
    // A new reader for each document starts with an empty path, which a failed read would not
    // leave behind.
    return Reader(error).ConfigList(json, config);
}

}  // namespace game
