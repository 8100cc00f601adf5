// GameAttributeValues: where the condition engine reads the player's attribute values from.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "game/targeting/conditions/AttributeSources.h"

namespace game {

class GameAttributeValues {
public:
    // The table of sources the game reads through; the caller keeps it alive while installed.
    // Without one every name reads as having no source.
    static void InstallSources(const AttributeSources* sources) { sources_ = sources; }
    static const AttributeSources& Sources();

    // The named attribute's current value lower-cased, the empty string for a name without a
    // source, nothing when its source has no value. Throws what a failing source throws.
    static std::optional<std::string> GetParameterValue(std::string_view parameterName);

    // The same read for a source found beforehand, with `buffer` reused between reads; the
    // view is valid until the next read. Nothing when the source has no value.
    static std::optional<std::string_view> ReadParameterValue(const AttributeSources& sources,
                                                              std::size_t slot,
                                                              std::string& buffer) {
        std::optional<std::string_view> value = sources.Read(slot, buffer);
        if (value && HasUpperCase(*value)) {
            if (value->data() != buffer.data()) {
                buffer.assign(*value);
            }
            LowerInPlace(buffer);
            value = buffer;
        }
        return value;
    }

private:
    static bool HasUpperCase(std::string_view text) {
        for (const char c : text) {
            if (c >= 'A' && c <= 'Z') {
                return true;
            }
        }
        return false;
    }
    // Lower-cases ASCII letters only: the bytes of other UTF-8 characters are left as they
    // are, so no character is ever broken.
    static void LowerInPlace(std::string& text) {
        for (char& c : text) {
            if (c >= 'A' && c <= 'Z') {
                c = static_cast<char>(c - 'A' + 'a');
            }
        }
    }

    static inline const AttributeSources* sources_ = nullptr;
};

}  // namespace game
