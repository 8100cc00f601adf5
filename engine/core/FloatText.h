// FloatText: the shortest text that reads back as the same float or double, and the reading of
// such a text, by one path on every platform. The web build's C++ library has no floating-point
// to_chars or from_chars, and a number written differently there would make a different game.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class FloatText {
public:
    // As std::to_chars(value) writes it with no format given: the fewest significant digits that
    // read back exactly, in plain or exponent form, whichever is shorter (plain on a tie);
    // "inf", "-inf" and "nan" for the values that are not finite.
    static std::string Shortest(double value);
    static std::string Shortest(float value);

    // Decimal digits with an optional leading '-', a point and an exponent, as from_chars reads
    // them (no '+', no spaces, no hexadecimal, no infinities); nothing for any other text. A
    // value past the type's range reads as nothing, a value below its least as zero or the
    // nearest subnormal, correctly rounded.
    static std::optional<double> ParseDouble(std::string_view text);
    static std::optional<float> ParseFloat(std::string_view text);
};

}  // namespace engine
