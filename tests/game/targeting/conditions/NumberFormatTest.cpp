// Tests of reading numbers as 32-bit floats with locale separators.
#include "game/targeting/conditions/NumberFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace game {
namespace {

// The value is compared only when parses is true; the failing rows hold a 0 that is never looked
// at.
struct NumberCase {
    const char* text;
    bool parses;
    float value;
};

// The flag chooses the separators: false for the default format, true for a decimal comma with
// grouping dots.
class NumberFormatCases : public ::testing::TestWithParam<std::pair<bool, NumberCase>> {};

TEST_P(NumberFormatCases, Parse) {
    const auto& [grouped, c] = GetParam();
    const NumberFormat format = grouped ? NumberFormat(",", ".") : NumberFormat();
    // No row expects -1, so a successful parse that forgot to write its result would be noticed.
    float value = -1.0f;
    ASSERT_EQ(format.Parse(c.text, value), c.parses) << c.text;
    if (c.parses) {
        EXPECT_EQ(value, c.value) << c.text;
    }
}

// Out-of-range numbers still parse: too large gives infinity with its sign, too small gives zero,
// even when the exponent itself would not fit a 32-bit integer. "16777217" lies between two floats
// and rounds to 16777216. The default format has no group separator, so "1,000" is refused, as are
// hexadecimal numbers and the words "nan" and "inf".
const NumberCase cLocale[] = {
    {"10", true, 10.0f},
    {"  -2.5\t", true, -2.5f},
    {"+3", true, 3.0f},
    {".5", true, 0.5f},
    {"5.", true, 5.0f},
    {"1.5e3", true, 1500.0f},
    {"2E-1", true, 0.2f},
    {"1e+2", true, 100.0f},
    {"16777217", true, 16777216.0f},
    {"1e39", true, std::numeric_limits<float>::infinity()},
    {"-1e999999999999", true, -std::numeric_limits<float>::infinity()},
    {"1e-999999999999", true, 0.0f},
    {"", false, 0},
    {" ", false, 0},
    {"-", false, 0},
    {".", false, 0},
    {"1e", false, 0},
    {"1e+", false, 0},
    {"1,000", false, 0},
    {"0x10", false, 0},
    {"1 2", false, 0},
    {"nan", false, 0},
    {"inf", false, 0},
    {"--1", false, 0},
    {"1.5.2", false, 0},
};
// Grouping dots are dropped without a check of the group size, so "1.5" is 15. They may neither
// start a number nor follow the decimal comma, which rules out ".5" and "1,000.0".
const NumberCase groupedLocale[] = {
    {"1.5", true, 15.0f},  {"1.234,5", true, 1234.5f}, {"1,5", true, 1.5f},
    {"1,000.0", false, 0}, {".5", false, 0},           {"2,5e1", true, 25.0f},
};

// Pairs each table with the flag of the format it was written for; a table joined to the wrong
// flag would be read with the wrong separators.
std::vector<std::pair<bool, NumberCase>> AllCases() {
    std::vector<std::pair<bool, NumberCase>> cases;
    for (const NumberCase& c : cLocale) {
        cases.emplace_back(false, c);
    }
    for (const NumberCase& c : groupedLocale) {
        cases.emplace_back(true, c);
    }
    return cases;
}
INSTANTIATE_TEST_SUITE_P(Cases, NumberFormatCases, ::testing::ValuesIn(AllCases()));

// The values are 1e-301, 1e300 and 42. Long runs of zeros must neither fail nor spoil the result:
// the first underflows to zero, the second overflows to infinity, and leading zeros do not count.
TEST(NumberFormat, LongDigitRunsAreExact) {
    const std::string zeros(300, '0');
    float value = 0.0f;
    ASSERT_TRUE(NumberFormat().Parse("0." + zeros + "1", value));
    EXPECT_EQ(value, 0.0f);
    ASSERT_TRUE(NumberFormat().Parse("1" + zeros, value));
    EXPECT_TRUE(std::isinf(value));
    ASSERT_TRUE(NumberFormat().Parse(zeros + "42", value));
    EXPECT_EQ(value, 42.0f);
}

TEST(NumberFormat, ShortDecimalsRoundAsTheFullReader) {
    // A fixed seed and unsigned arithmetic, which wraps by definition, give the same samples on
    // every run.
    std::uint32_t seed = 12345;
    for (int sample = 0; sample < 20000; ++sample) {
        seed = seed * 1664525u + 1013904223u;
        const std::uint32_t digits = seed % 100'000'000u;
        const int point = static_cast<int>((seed >> 27) % 9);
        std::string text = std::to_string(digits);
        // The point is counted from the right: "12345" with point 2 becomes "123.45", and with 0
        // the text ends in a point. When the number has too few digits, no point is put in.
        if (point < static_cast<int>(text.size())) {
            text.insert(text.size() - static_cast<std::size_t>(point), ".");
        }
        text += "e" + std::to_string(static_cast<int>(seed >> 28) - 8);
        float expected = 0.0f;
        // from_chars leaves its result unchanged when a value is out of range. That cannot happen
        // here: at most eight digits with exponents from -8 to 7 stay well inside a float's range.
        std::from_chars(text.data(), text.data() + text.size(), expected);
        float value = 0.0f;
        ASSERT_TRUE(NumberFormat().Parse(text, value)) << text;
        ASSERT_EQ(value, expected) << text;
    }
}

// Plain decimal text is read by a short path; white space around a text sends it the full way,
// which trims it first. Both must give the very same float, down to the sign of zero.
TEST(NumberFormat, PlainTextReadsAsTheFullReader) {
    // Comparing bits tells -0 from +0, which == on floats would treat as equal.
    const auto bits = [](float value) { return std::bit_cast<std::uint32_t>(value); };
    // The lambda returns nothing, so a failed ASSERT leaves only the lambda and the loops go on
    // with the next text.
    const auto expectSame = [&](const NumberFormat& format, const std::string& text) {
        float plain = 0.0f;
        float full = 0.0f;
        const bool plainParses = format.Parse(text, plain);
        ASSERT_EQ(plainParses, format.Parse(" " + text + " ", full)) << text;
        if (plainParses) {
            ASSERT_EQ(bits(plain), bits(full)) << text;
        }
    };
    const NumberFormat c;
    const NumberFormat grouped(",", ".");
    // These texts lie around the limits of exact reading: 2^24, where floats stop holding every
    // integer, and runs of up to twenty digits. Malformed ones belong here too, since only
    // agreement between the two ways is required.
    for (const char* text :
         {"0", "-0", "+0", "-0.0", "0.0", "00", ".5", "-.5", "5.", "-5.", ".", "-", "+", "",
          "16777216", "16777217", "-16777217", "16777216.5", "1677721.65", "999999999",
          "1000000000", "-2147483648", "0000000000000000025", "00000000000000000025",
          "1234567890123456789", "12345678901234567890",
          // 2^64 + 5: digits that would wrap a 64-bit integer around to a small one.
          "18446744073709551621", "1844674407370955162.1", "0.0000000001", "0.00000000001",
          "3.4028235", "1.17549435", "0.1", "0.3", "2.5", "1.4", "1..4", "1.4.2", "-+1", "1-",
          "1e5", "1,5", "1.234,5", "12a",
          "\xc2\xa0"
          "1"}) {
        expectSame(c, text);
        expectSame(grouped, text);
    }
    std::uint32_t seed = 2024;
    const auto next = [&seed](std::uint32_t n) {
        // The lowest bits of such a generator repeat with a short period, so they are shifted out
        // before the remainder is taken.
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    for (int sample = 0; sample < 50000; ++sample) {
        std::string text;
        // A quarter of the texts get a minus, a quarter a plus, and half have no sign.
        const std::uint32_t sign = next(4);
        text += sign == 0 ? "-" : sign == 1 ? "+" : "";
        const std::uint32_t digits = 1 + next(21);
        // The range reaches past the last digit: the three values from digits upward are never met
        // in the loop, so those texts have no point.
        const std::uint32_t point = next(digits + 3);
        for (std::uint32_t at = 0; at < digits; ++at) {
            if (at == point) {
                text += '.';
            }
            // Mostly small digits and runs of zeros, so values fall around the exact limits.
            text += static_cast<char>('0' + (next(3) == 0 ? 0 : next(10)));
        }
        expectSame(c, text);
        // The same digits are tried with the decimal comma, because a dot would only group digits
        // in this format.
        std::replace(text.begin(), text.end(), '.', ',');
        expectSame(grouped, text);
    }
}

// Separators the full reader could take for other parts of a number keep a text off the short
// path, so such texts still read as the full reader reads them.
TEST(NumberFormat, OddSeparatorsReadAsTheFullReader) {
    struct OddCase {
        NumberFormat format;
        const char* text;
        float value;
    };
    // The expected values show which meaning wins: "e" as decimal separator beats the exponent, a
    // digit stays a digit even when it is the separator, a leading "-" is the sign while a later
    // one is the separator, and a comma used for both roles is the decimal one.
    const OddCase cases[] = {
        // The group separator is found before the decimal one: "1" and a group.
        {NumberFormat(".", ".5"), "1.5", 1.0f}, {NumberFormat(".", ".5"), "1.6", 1.6f},
        {NumberFormat("e", ""), "1e5", 1.5f},   {NumberFormat("5", ""), "152", 152.0f},
        {NumberFormat("-", ""), "-1-5", -1.5f}, {NumberFormat(",", ","), "1,5", 1.5f},
    };
    for (const OddCase& c : cases) {
        float value = 0.0f;
        ASSERT_TRUE(c.format.Parse(c.text, value)) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST(NumberFormat, CurrentFollowsTheLocale) {
    // localeconv returns a pointer to storage that later calls may overwrite, so the strings are
    // used at once.
    const std::lconv* conventions = std::localeconv();
    EXPECT_TRUE(NumberFormat::Current() ==
                NumberFormat(conventions->decimal_point, conventions->thousands_sep));
    EXPECT_TRUE(NumberFormat::Current() == NumberFormat::Current());
}

// A program starts in the "C" locale until it calls setlocale, so this holds only while nothing in
// the test program has changed the locale.
TEST(NumberFormat, CurrentIsTheCLocaleByDefault) {
    EXPECT_TRUE(NumberFormat::Current() == NumberFormat());
}

}  // namespace
}  // namespace game
