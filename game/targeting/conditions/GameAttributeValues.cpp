// GameAttributeValues: reading attribute values through the installed sources, lower-cased.
#include "game/targeting/conditions/GameAttributeValues.h"

#include "engine/core/Log.h"

namespace game {

// Reads go through the installed table, or a shared empty one when none is installed, so callers
// need no null check. A single read finds the slot, then lower-cases a copy of its text; the
// printout walks the slots and keeps the case.
const AttributeSources& GameAttributeValues::Sources() {
    static const AttributeSources none;
    return sources_ != nullptr ? *sources_ : none;
}

std::optional<std::string> GameAttributeValues::GetParameterValue(std::string_view parameterName) {
    const AttributeSources& sources = Sources();
    const std::optional<std::size_t> slot = sources.Find(parameterName);
    if (!slot) {
        return std::string();
    }
    std::string buffer;
    const std::optional<std::string_view> text = ReadParameterText(sources, *slot, buffer);
    if (!text) {
        return std::nullopt;
    }
    // The view may be of the table's own fixed value, so the text is copied before its letters are
    // changed.
    std::string value(*text);
    for (char& c : value) {
        c = LowerCase(c);
    }
    return value;
}

void GameAttributeValues::PrintAllAttributeValues() {
    const AttributeSources& sources = Sources();
    std::string buffer;
    for (std::size_t slot = 0; slot < sources.Count(); ++slot) {
        const std::string name(sources.NameAt(slot));
        try {
            const std::optional<std::string_view> value = sources.Read(slot, buffer);
            // No value prints like an empty one: "level" gives "Attribute: level_".
            engine::Log::Info("Attribute: " + name + "_" + std::string(value.value_or("")));
        } catch (const std::exception&) {
            engine::Log::Info("AttributeFail: " + name);
        }
    }
}

}  // namespace game
