// NumberFormat: the decimal and digit-group separators numbers are read with, and the reader.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace game {

class NumberFormat {
public:
    // The C locale's separators: "." for decimals and no digit grouping.
    NumberFormat();
    NumberFormat(std::string_view decimalSeparator, std::string_view groupSeparator);

    // The separators of the process's current numeric locale (the C locale unless the player's
    // locale was installed).
    static NumberFormat Current();

    std::string_view DecimalSeparator() const { return {decimal_.data(), decimalLength_}; }
    std::string_view GroupSeparator() const { return {group_.data(), groupLength_}; }

    // Reads text as a 32-bit float: white space around it, a leading sign, digits with group
    // separators before the decimal separator, a fraction and an exponent; a magnitude beyond
    // the float range reads as an infinity. False when text is not such a number.
    bool Parse(std::string_view text, float& value) const;

    bool operator==(const NumberFormat& other) const {
        return DecimalSeparator() == other.DecimalSeparator() &&
               GroupSeparator() == other.GroupSeparator();
    }

private:
    // Locale separators are at most a few UTF-8 bytes; fixed storage keeps the format free of
    // allocations so it can be taken for every evaluation.
    static constexpr std::size_t Capacity = 8;

    std::array<char, Capacity> decimal_{};
    std::array<char, Capacity> group_{};
    std::size_t decimalLength_ = 0;
    std::size_t groupLength_ = 0;
};

}  // namespace game
