// RecordJson: RAILBOX_RECORD(Type, Field...) declares once which fields of a plain record go
// to JSON, in that order, and gives the record to_json and from_json for engine::Json.
//
// Writing puts the fields in the order named. Reading is forgiving about what is missing and
// strict about what is there: a missing key keeps the field's value from the record's default
// constructor and unknown keys are ignored, but a value of the wrong kind (text for a number,
// a number outside the field's range, anything but an object for the record) throws
// engine::Json::exception, so the whole text counts as unreadable.
//
// Use it at namespace scope in the record's own namespace, after the record's definition.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/FloatText.h"
#include "engine/core/Json.h"

namespace game::record_json {

template <class T>
void WriteField(engine::Json& json, const char* name, const T& value) {
    if constexpr (std::is_same_v<T, float>) {
        // Through the shortest text of the float, so 0.1f is written as 0.1 and not as the
        // double nearest to it.
        json[name] = std::strtod(engine::FloatText::Shortest(value).c_str(), nullptr);
    } else {
        json[name] = value;
    }
}

template <class T>
void ReadField(const engine::Json& json, const char* name, T& value) {
    auto it = json.find(name);
    if (it == json.end()) {
        return;
    }
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        bool fits = false;
        if (it->is_number_unsigned()) {
            fits = std::in_range<T>(it->template get<std::uint64_t>());
        } else if (it->is_number_integer()) {
            fits = std::in_range<T>(it->template get<std::int64_t>());
        }
        if (!fits) {
            throw engine::Json::type_error::create(
                302, std::string("field '") + name + "' needs a whole number in range", &json);
        }
        value = it->template get<T>();
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!it->is_number()) {
            throw engine::Json::type_error::create(
                302, std::string("field '") + name + "' needs a number", &json);
        }
        value = static_cast<T>(it->template get<double>());
    } else {
        it->get_to(value);
    }
}

inline void RequireObject(const engine::Json& json) {
    if (!json.is_object()) {
        throw engine::Json::type_error::create(302, "a record needs a JSON object", &json);
    }
}

}  // namespace game::record_json

#define RAILBOX_RECORD_WRITE_FIELD(field) \
    ::game::record_json::WriteField(railbox_json, #field, railbox_record.field);
#define RAILBOX_RECORD_READ_FIELD(field) \
    ::game::record_json::ReadField(railbox_json, #field, railbox_record.field);

#define RAILBOX_RECORD(Type, ...)                                                          \
    inline void to_json(::engine::Json& railbox_json, const Type& railbox_record) {        \
        railbox_json = ::engine::Json::object();                                           \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(RAILBOX_RECORD_WRITE_FIELD, __VA_ARGS__)) \
    }                                                                                      \
    inline void from_json(const ::engine::Json& railbox_json, Type& railbox_record) {      \
        ::game::record_json::RequireObject(railbox_json);                                  \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(RAILBOX_RECORD_READ_FIELD, __VA_ARGS__))  \
    }
