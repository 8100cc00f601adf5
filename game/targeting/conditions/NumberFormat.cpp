// NumberFormat: locale separators and the reading of 32-bit floats with them.
#include "game/targeting/conditions/NumberFormat.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#if __has_include(<langinfo.h>)
#include <langinfo.h>
#endif

#include "engine/core/FloatText.h"

namespace game {
namespace {

bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool HasLetter(std::string_view text) {
    for (const char c : text) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            return true;
        }
    }
    return false;
}

std::uint8_t CopySeparator(std::string_view text, std::array<char, 8>& into) {
    const std::size_t length = std::min(text.size(), into.size());
    std::copy_n(text.begin(), length, into.begin());
    return static_cast<std::uint8_t>(length);
}

// Whether the C string is the separator kept in the array; the kept one was made from a C
// string too, so it holds no NUL byte the text could end on early.
bool Holds(const std::array<char, 8>& kept, std::size_t length, const char* text) {
    for (std::size_t at = 0; at < length; ++at) {
        if (text[at] != kept[at]) {
            return false;
        }
    }
    return text[length] == '\0';
}

// The normalised number ("-12.5e3") is built in a fixed buffer; only an absurdly long text
// spills into a string.
class Digits {
public:
    void Push(char c) {
        if (length_ < fixed_.size()) {
            fixed_[length_++] = c;
            return;
        }
        if (spill_.empty()) {
            spill_.assign(fixed_.data(), length_);
        }
        spill_.push_back(c);
        ++length_;
    }
    const char* Begin() const { return spill_.empty() ? fixed_.data() : spill_.data(); }
    const char* End() const { return Begin() + length_; }

private:
    std::array<char, 96> fixed_;
    std::string spill_;
    std::size_t length_ = 0;
};

// Most attribute values and operands are small integers: they convert to a float exactly as
// the full reader would round them, without it.
bool ParseSmallInteger(std::string_view text, float& value) {
    const bool negative = !text.empty() && text[0] == '-';
    const std::size_t first = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    const std::size_t digits = text.size() - first;
    if (digits == 0 || digits > 9) {
        return false;
    }
    std::int32_t number = 0;
    for (std::size_t at = first; at < text.size(); ++at) {
        if (text[at] < '0' || text[at] > '9') {
            return false;
        }
        number = number * 10 + (text[at] - '0');
    }
    value = static_cast<float>(negative ? -number : number);
    return true;
}

}  // namespace

NumberFormat::NumberFormat() : NumberFormat(".", "") {}

NumberFormat::NumberFormat(std::string_view decimalSeparator, std::string_view groupSeparator)
    : decimalLength_(CopySeparator(decimalSeparator, decimal_)),
      groupLength_(CopySeparator(groupSeparator, group_)) {
    const std::string_view decimal = DecimalSeparator();
    const std::string_view group = GroupSeparator();
    ignoresLetterCase_ = !HasLetter(decimal) && !HasLetter(group);
    // A separator the full reader could take for a digit, a sign, white space or an exponent,
    // or a group separator it would find where the decimal one stands, leaves the full reader
    // to tell what the text means.
    const char point = decimal.empty() ? '\0' : decimal.front();
    plainDecimal_ = decimal.size() == 1 && !IsDigit(point) && point != '+' && point != '-' &&
                    !IsSpace(point) && point != 'e' && point != 'E' &&
                    (group.empty() || group == decimal || group.front() != point);
}

// Checks without a format of their own ask for the current one every time: the format last
// made is kept per thread and only made anew when the locale's separators change. nl_langinfo
// gives the very strings localeconv() does, without filling in all of its other fields.
NumberFormat NumberFormat::Current() {
#if __has_include(<langinfo.h>)
    const char* decimal = nl_langinfo(RADIXCHAR);
    const char* group = nl_langinfo(THOUSEP);
#else
    const std::lconv* conventions = std::localeconv();
    const char* decimal = conventions->decimal_point;
    const char* group = conventions->thousands_sep;
#endif
    thread_local NumberFormat last;
    if (!last.IsMadeOf(decimal, group)) {
        last = NumberFormat(decimal, group);
    }
    return last;
}

bool NumberFormat::IsMadeOf(const char* decimal, const char* group) const {
    return Holds(decimal_, decimalLength_, decimal) && Holds(group_, groupLength_, group);
}

bool NumberFormat::ParseFully(std::string_view text, float& value) const {
    const std::string_view decimal = DecimalSeparator();
    const std::string_view group = GroupSeparator();
    std::size_t at = 0;
    std::size_t end = text.size();
    while (at < end && IsSpace(text[at])) {
        ++at;
    }
    while (end > at && IsSpace(text[end - 1])) {
        --end;
    }
    text = text.substr(at, end - at);
    at = 0;
    if (ParseSmallInteger(text, value)) {
        return true;
    }

    Digits digits;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        // The reader below takes no '+', so only a minus is kept.
        negative = text[at] == '-';
        if (negative) {
            digits.Push('-');
        }
        ++at;
    }
    // Significant digits before the decimal separator and zeros right after it, to tell an
    // overflow from an underflow when the text is beyond even a double.
    long integralDigits = 0;
    long leadingFractionZeros = 0;
    // The digits as an integer while they fit, for the exact short path below.
    std::uint64_t mantissa = 0;
    int mantissaDigits = 0;
    long fractionDigits = 0;
    const auto accumulate = [&](char digit) {
        if (mantissa != 0 || digit != '0') {
            ++mantissaDigits;
        }
        mantissa = mantissaDigits <= 19 ? mantissa * 10 + static_cast<std::uint64_t>(digit - '0')
                                        : mantissa;
    };
    bool anyDigit = false;
    bool significant = false;
    while (at < text.size()) {
        if (IsDigit(text[at])) {
            significant = significant || text[at] != '0';
            integralDigits += significant ? 1 : 0;
            anyDigit = true;
            accumulate(text[at]);
            digits.Push(text[at++]);
        } else if (anyDigit && !group.empty() && group != decimal &&
                   text.substr(at).starts_with(group)) {
            at += group.size();
        } else {
            break;
        }
    }
    if (!decimal.empty() && text.substr(at).starts_with(decimal)) {
        at += decimal.size();
        digits.Push('.');
        bool fractionSignificant = significant;
        while (at < text.size() && IsDigit(text[at])) {
            fractionSignificant = fractionSignificant || text[at] != '0';
            leadingFractionZeros += fractionSignificant ? 0 : 1;
            anyDigit = true;
            ++fractionDigits;
            accumulate(text[at]);
            digits.Push(text[at++]);
        }
    }
    if (!anyDigit) {
        return false;
    }
    long exponent = 0;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        digits.Push('e');
        ++at;
        bool exponentNegative = false;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
            exponentNegative = text[at] == '-';
            digits.Push(text[at++]);
        }
        if (at >= text.size() || !IsDigit(text[at])) {
            return false;
        }
        while (at < text.size() && IsDigit(text[at])) {
            exponent = std::min(exponent * 10 + (text[at] - '0'), 1'000'000L);
            digits.Push(text[at++]);
        }
        exponent = exponentNegative ? -exponent : exponent;
    }
    if (at != text.size()) {
        return false;
    }

    // Both the digits and the power of ten are exact floats, so one float multiplication or
    // division rounds exactly as reading the whole text would.
    static constexpr float powers[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f,
                                       1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
    const long scale = exponent - fractionDigits;
    if (mantissaDigits <= 8 && mantissa <= (1u << 24) && scale >= -10 && scale <= 10) {
        const float digitsValue = static_cast<float>(mantissa);
        const float magnitude =
            scale >= 0 ? digitsValue * powers[scale] : digitsValue / powers[-scale];
        value = negative ? -magnitude : magnitude;
        return true;
    }
    const std::string_view digitText(digits.Begin(),
                                     static_cast<std::size_t>(digits.End() - digits.Begin()));
    if (const std::optional<float> parsed = engine::FloatText::ParseFloat(digitText)) {
        value = *parsed;
        return true;
    }
    float magnitude = 0.0f;
    if (const std::optional<double> wide = engine::FloatText::ParseDouble(digitText)) {
        magnitude = std::fabs(*wide) > std::numeric_limits<float>::max()
                        ? std::numeric_limits<float>::infinity()
                        : static_cast<float>(std::fabs(*wide));
    } else {
        const long magnitudeScale =
            exponent + (integralDigits > 0 ? integralDigits : -leadingFractionZeros);
        magnitude = magnitudeScale > 0 ? std::numeric_limits<float>::infinity() : 0.0f;
    }
    value = negative ? -magnitude : magnitude;
    return true;
}

}  // namespace game
