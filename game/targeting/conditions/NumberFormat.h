// NumberFormat: the decimal and digit-group separators numbers are read with, and the reader.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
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
    bool Parse(std::string_view text, float& value) const {
        return ParsePlain(text, value) || ParseFully(text, value);
    }

    // True when the separators hold no ASCII letter, so a text and its lower-cased form read as
    // the same number.
    bool IgnoresLetterCase() const { return ignoresLetterCase_; }

    // The storage past each separator is zero, so whole arrays compare as the separators do;
    // eight bytes each, which the compiler compares as one word: formats are compared on every
    // check.
    bool operator==(const NumberFormat& other) const {
        return decimalLength_ == other.decimalLength_ && groupLength_ == other.groupLength_ &&
               decimal_ == other.decimal_ && group_ == other.group_;
    }

private:
    // Whether the format was made from these separators, as C strings.
    bool IsMadeOf(const char* decimal, const char* group) const;
    // Inline, as it reads most numbers and runs on every numeric comparison.
    bool ParsePlain(std::string_view text, float& value) const;
    bool ParseFully(std::string_view text, float& value) const;
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    // Locale separators are at most a few UTF-8 bytes; fixed storage keeps the format free of
    // allocations so it can be taken for every evaluation.
    static constexpr std::size_t Capacity = sizeof(std::uint64_t);

    std::array<char, Capacity> decimal_{};
    std::array<char, Capacity> group_{};
    std::uint8_t decimalLength_ = 0;
    std::uint8_t groupLength_ = 0;
    bool ignoresLetterCase_ = true;
    // The decimal separator is one byte that plain decimal text can be read with directly.
    bool plainDecimal_ = false;
};

// Attribute values and operands are mostly plain decimal text: a sign, digits, the decimal
// separator and more digits, nothing else. Such a text is read in one pass into the very float
// the full reader gives; any other text, or one whose rounding needs the full reader, is left
// to it by returning false.
inline bool NumberFormat::ParsePlain(std::string_view text, float& value) const {
    const char* at = text.data();
    const char* const end = at + text.size();
    bool negative = false;
    if (at != end && (*at == '-' || *at == '+')) {
        negative = *at == '-';
        ++at;
    }
    // All the digits as one integer: it is exact for the at most 19 digits taken here, and
    // below 2^24 it has at most 8 significant digits, as the full reader's exact case asks.
    std::uint64_t mantissa = 0;
    const char* const integral = at;
    while (at != end && IsDigit(*at)) {
        mantissa = mantissa * 10 + static_cast<std::uint64_t>(*at++ - '0');
    }
    const std::ptrdiff_t integralDigits = at - integral;
    std::ptrdiff_t fractionDigits = 0;
    const bool point = at != end;
    if (point) {
        if (!plainDecimal_ || *at != decimal_[0]) {
            return false;
        }
        const char* const fraction = ++at;
        while (at != end && IsDigit(*at)) {
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(*at++ - '0');
        }
        if (at != end) {
            return false;
        }
        fractionDigits = at - fraction;
    }
    const std::ptrdiff_t digits = integralDigits + fractionDigits;
    if (digits == 0 || digits > 19) {
        return false;
    }
    // The full reader's two exact cases, taken alike: a short integer converted as an integer
    // (so "-0" is a positive zero there), and digits and a power of ten that are both exact
    // floats, whose one division rounds as reading the whole text would.
    if (!point && digits <= 9) {
        const auto number = static_cast<std::int32_t>(mantissa);
        value = static_cast<float>(negative ? -number : number);
        return true;
    }
    static constexpr float powers[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f,
                                       1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
    if (mantissa > (1u << 24) || fractionDigits > 10) {
        return false;
    }
    const float magnitude = static_cast<float>(mantissa) / powers[fractionDigits];
    value = negative ? -magnitude : magnitude;
    return true;
}

}  // namespace game
