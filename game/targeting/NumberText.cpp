// NumberText: shortest round-trip text, then the locale's decimal separator in place of ".".
#include "game/targeting/NumberText.h"

#include <charconv>
#include <string_view>

#include "game/targeting/conditions/NumberFormat.h"

namespace game {
namespace {

template <typename Number>
std::string Write(Number value) {
    // Room for the longest shortest form of a double ("-2.2250738585072014e-308").
    char digits[32];
    const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, value);
    const std::string_view plain(digits, static_cast<std::size_t>(written.ptr - digits));
    const std::size_t point = plain.find('.');
    if (point == std::string_view::npos) {
        return std::string(plain);
    }
    std::string text(plain.substr(0, point));
    text += NumberFormat::Current().DecimalSeparator();
    text += plain.substr(point + 1);
    return text;
}

}  // namespace

std::string NumberText::Of(double value) {
    return Write(value);
}

std::string NumberText::Of(float value) {
    return Write(value);
}

}  // namespace game
