// NumberText: shortest round-trip text, then the locale's decimal separator in place of ".".
#include "game/targeting/NumberText.h"

#include <string_view>

#include "engine/core/FloatText.h"
#include "game/targeting/conditions/NumberFormat.h"

namespace game {
namespace {

// Takes the shortest text of a number and swaps its point for the current locale's separator; text
// without a point, such as "12", is returned unchanged.
template <typename Number>
std::string Write(Number value) {
    const std::string shortest = engine::FloatText::Shortest(value);
    const std::string_view plain(shortest);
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

// Kept apart from the double overload because widening 0.1f first would write 0.10000000149011612.
std::string NumberText::Of(float value) {
    return Write(value);
}

}  // namespace game
