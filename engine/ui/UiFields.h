// UiFields: readers for the JSON fields of UI components in templates. Each throws a
// TemplateError naming the field when its value has the wrong form.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Color.h"
#include "engine/core/Json.h"
#include "engine/core/TemplateBuilder.h"
#include "engine/core/Vec2.h"

namespace engine {

class UiFields {
public:
    // [x, y].
    static Vec2 Pair(const Json& fields, const char* key, Vec2 fallback);
    // [r, g, b] or [r, g, b, a], each 0 to 1, or "#RRGGBB" or "#RRGGBBAA".
    static Color ReadColor(const Json& fields, const char* key, Color fallback);
    // One of the named strings; returns the value paired with it.
    template <class T>
    static T Choice(const Json& fields, const char* key, T fallback,
                    std::initializer_list<std::pair<std::string_view, T>> choices) {
        auto it = fields.find(key);
        if (it == fields.end()) {
            return fallback;
        }
        std::string names;
        for (const auto& [name, value] : choices) {
            if (it->is_string() && it->template get_ref<const std::string&>() == name) {
                return value;
            }
            names += names.empty() ? "\"" : ", \"";
            names += name;
            names += '"';
        }
        throw TemplateError(std::string("field \"") + key + "\" is not one of " + names);
    }
    // Refuses any key other than "type" and the allowed ones, so a misspelt field is not ignored.
    static void OnlyKnown(const Json& fields, std::initializer_list<std::string_view> allowed);
};

}  // namespace engine
