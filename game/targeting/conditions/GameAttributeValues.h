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

    // Logs each attribute's value as its source gives it, in the order the sources were added;
    // a failing source logs its name as failed and the others still print.
    static void PrintAllAttributeValues();

    // The same read for a source found beforehand, before lower-casing: the condition engine
    // compares with LowerCase as it goes instead of copying every value. A function source
    // writes into `buffer` (reused between reads) and the view is of it; the view is valid
    // until the next read. Nothing when the source has no value.
    static std::optional<std::string_view> ReadParameterText(const AttributeSources& sources,
                                                             std::size_t slot,
                                                             std::string& buffer) {
        return sources.Read(slot, buffer);
    }

    // How every value is lower-cased: ASCII letters only, so the bytes of other UTF-8 characters
    // are left as they are and no character is ever broken.
    static constexpr char LowerCase(char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }

private:
    static inline const AttributeSources* sources_ = nullptr;
};

}  // namespace game
