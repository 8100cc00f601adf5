// UiFields: pairs, colours and known-field checks for UI templates.
#include "engine/ui/UiFields.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

[[noreturn]] void Bad(const char* key, const char* what) {
    throw TemplateError(std::string("field \"") + key + "\" " + what);
}

// An empty text passes, so callers check the length first. The lambda takes unsigned char because
// std::isxdigit is undefined for negative values.
bool IsHex(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](unsigned char c) { return std::isxdigit(c) != 0; });
}

}  // namespace

Vec2 UiFields::Pair(const Json& fields, const char* key, Vec2 fallback) {
    // Only a missing key gives the fallback; a present null or a list of another length is an
    // error.
    auto it = fields.find(key);
    if (it == fields.end()) {
        return fallback;
    }
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
        Bad(key, "is not a list of 2 numbers");
    }
    return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

Color UiFields::ReadColor(const Json& fields, const char* key, Color fallback) {
    auto it = fields.find(key);
    if (it == fields.end()) {
        return fallback;
    }
    if (it->is_string()) {
        const std::string& text = it->get_ref<const std::string&>();
        // The conditional start keeps substr from throwing std::out_of_range on an empty text,
        // which the next test then reports as a bad colour.
        const std::string_view digits = std::string_view(text).substr(text.empty() ? 0 : 1);
        if (text.empty() || text[0] != '#' || (digits.size() != 6 && digits.size() != 8) ||
            !IsHex(digits)) {
            Bad(key, "is not a colour of the form \"#RRGGBB\" or \"#RRGGBBAA\"");
        }
        // Turns two hex digits into a fraction of 255: "#FF8000" gives 1, about 0.502 and 0, with
        // alpha 1 as there is no fourth pair. IsHex has already ruled out text that std::stoi
        // would reject.
        const auto byte = [&](std::size_t at) {
            return std::stoi(std::string(digits.substr(at, 2)), nullptr, 16) / 255.0f;
        };
        return {byte(0), byte(2), byte(4), digits.size() == 8 ? byte(6) : 1.0f};
    }
    if (!it->is_array() || it->size() < 3 || it->size() > 4) {
        Bad(key, "is not a colour: [r, g, b, a] from 0 to 1, or \"#RRGGBB\"");
    }
    // Alpha starts at 1, so a list of three parts gives an opaque colour.
    float parts[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < it->size(); ++i) {
        const Json& part = (*it)[i];
        if (!part.is_number() || part.get<float>() < 0 || part.get<float>() > 1) {
            Bad(key, "holds a colour part that is not a number from 0 to 1");
        }
        parts[i] = part.get<float>();
    }
    return {parts[0], parts[1], parts[2], parts[3]};
}

// "type" is let through here, so callers need not list it.
void UiFields::OnlyKnown(const Json& fields, std::initializer_list<std::string_view> allowed) {
    if (!fields.is_object()) {
        throw TemplateError("the component is not a JSON object");
    }
    for (const auto& [key, value] : fields.items()) {
        if (key != "type" && std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
            throw TemplateError("unknown field \"" + key + "\"");
        }
    }
}

}  // namespace engine
