#include "engine/core/FloatText.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <type_traits>

namespace engine {
namespace {

// Enough for "-d.ddddddddddddddddde-308" and a terminator.
constexpr int kBufferSize = 40;
// Enough for the largest double written whole (309 digits).
constexpr int kWholeBufferSize = 320;

template <typename Number>
Number ReadBack(const char* text) {
    if constexpr (std::is_same_v<Number, float>) {
        return std::strtof(text, nullptr);
    } else {
        return std::strtod(text, nullptr);
    }
}

std::string ExponentText(const std::string& digits, int exponent) {
    std::string text(1, digits[0]);
    text += '.';
    text.append(digits, 1, std::string::npos);
    text += 'e';
    text += std::to_string(exponent);
    return text;
}

// digits one unit up or down in their last place; empty when that carries past the first
// digit or leaves it zero, since such a form has fewer digits and was tried before.
std::string Neighbour(std::string digits, int step) {
    for (std::size_t at = digits.size(); at-- > 0;) {
        char& digit = digits[at];
        if (step > 0 ? digit < '9' : digit > '0') {
            digit = static_cast<char>(digit + step);
            return digits[0] == '0' ? std::string() : digits;
        }
        digit = step > 0 ? '0' : '9';
    }
    return {};
}

// The digits and the decimal exponent of value's shortest form. printf rounds correctly, so
// at each count of digits its text is the nearest to the value; where the two neighbours of a
// power of two lie unevenly apart, the nearest may not read back while the next one up or down
// does, and that one is the shortest form.
template <typename Number>
void ShortestDigits(Number value, std::string& digits, int& exponent) {
    char text[kBufferSize];
    for (int precision = 1; precision <= std::numeric_limits<Number>::max_digits10; ++precision) {
        std::snprintf(text, sizeof text, "%.*e", precision - 1, static_cast<double>(value));
        const char* mark = text;
        digits.clear();
        for (; *mark != 'e'; ++mark) {
            if (*mark != '.') {
                digits += *mark;
            }
        }
        exponent = std::atoi(mark + 1);
        if (ReadBack<Number>(text) == value) {
            break;
        }
        bool found = false;
        for (const int step : {1, -1}) {
            const std::string near = Neighbour(digits, step);
            if (!near.empty() && ReadBack<Number>(ExponentText(near, exponent).c_str()) == value) {
                digits = near;
                found = true;
                break;
            }
        }
        if (found) {
            break;
        }
    }
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }
}

std::string Scientific(const std::string& digits, int exponent) {
    std::string text(1, digits[0]);
    if (digits.size() > 1) {
        text += '.';
        text.append(digits, 1, std::string::npos);
    }
    text += exponent < 0 ? "e-" : "e+";
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude < 10) {
        text += '0';
    }
    text += std::to_string(magnitude);
    return text;
}

std::string Plain(double magnitude, const std::string& digits, int exponent) {
    const int count = static_cast<int>(digits.size());
    if (exponent < 0) {
        return "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    if (count <= exponent + 1) {
        // A whole number is written with its exact digits, as printf's plain form writes it,
        // not with zeros after the shortest ones.
        char text[kWholeBufferSize];
        std::snprintf(text, sizeof text, "%.0f", magnitude);
        return text;
    }
    return digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
           digits.substr(static_cast<std::size_t>(exponent + 1));
}

template <typename Number>
std::string Write(Number value) {
    if (std::isnan(value)) {
        return std::signbit(value) ? "-nan" : "nan";
    }
    const std::string sign = std::signbit(value) ? "-" : "";
    if (std::isinf(value)) {
        return sign + "inf";
    }
    if (value == 0) {
        return sign + "0";
    }
    std::string digits;
    int exponent = 0;
    ShortestDigits(std::fabs(value), digits, exponent);
    std::string plain = Plain(std::fabs(static_cast<double>(value)), digits, exponent);
    std::string scientific = Scientific(digits, exponent);
    return sign + (plain.size() <= scientific.size() ? plain : scientific);
}

// The grammar from_chars reads in its general format; strtod alone would also take spaces,
// '+', hexadecimal and the words for infinity.
bool IsDecimalText(std::string_view text) {
    std::size_t at = 0;
    if (at < text.size() && text[at] == '-') {
        ++at;
    }
    std::size_t digits = 0;
    const auto skipDigits = [&] {
        std::size_t count = 0;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            ++at;
            ++count;
        }
        return count;
    };
    digits += skipDigits();
    if (at < text.size() && text[at] == '.') {
        ++at;
        digits += skipDigits();
    }
    if (digits == 0) {
        return false;
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
            ++at;
        }
        if (skipDigits() == 0) {
            return false;
        }
    }
    return at == text.size();
}

template <typename Number>
std::optional<Number> Read(std::string_view text) {
    if (!IsDecimalText(text)) {
        return std::nullopt;
    }
    const std::string terminated(text);
    errno = 0;
    Number value{};
    if constexpr (std::is_same_v<Number, float>) {
        value = std::strtof(terminated.c_str(), nullptr);
    } else {
        value = std::strtod(terminated.c_str(), nullptr);
    }
    if (errno == ERANGE && std::isinf(value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::string FloatText::Shortest(double value) {
    return Write(value);
}

std::string FloatText::Shortest(float value) {
    return Write(value);
}

std::optional<double> FloatText::ParseDouble(std::string_view text) {
    return Read<double>(text);
}

std::optional<float> FloatText::ParseFloat(std::string_view text) {
    return Read<float>(text);
}

}  // namespace engine
