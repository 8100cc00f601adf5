// Tests of reading numbers as 32-bit floats with locale separators.
#include "game/targeting/conditions/NumberFormat.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace game {
namespace {

struct NumberCase {
    const char* text;
    bool parses;
    float value;
};

class NumberFormatCases : public ::testing::TestWithParam<std::pair<bool, NumberCase>> {};

TEST_P(NumberFormatCases, Parse) {
    const auto& [grouped, c] = GetParam();
    const NumberFormat format = grouped ? NumberFormat(",", ".") : NumberFormat();
    float value = -1.0f;
    ASSERT_EQ(format.Parse(c.text, value), c.parses) << c.text;
    if (c.parses) {
        EXPECT_EQ(value, c.value) << c.text;
    }
}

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
const NumberCase groupedLocale[] = {
    {"1.5", true, 15.0f},  {"1.234,5", true, 1234.5f}, {"1,5", true, 1.5f},
    {"1,000.0", false, 0}, {".5", false, 0},           {"2,5e1", true, 25.0f},
};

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
    std::uint32_t seed = 12345;
    for (int sample = 0; sample < 20000; ++sample) {
        seed = seed * 1664525u + 1013904223u;
        const std::uint32_t digits = seed % 100'000'000u;
        const int point = static_cast<int>((seed >> 27) % 9);
        std::string text = std::to_string(digits);
        if (point < static_cast<int>(text.size())) {
            text.insert(text.size() - static_cast<std::size_t>(point), ".");
        }
        text += "e" + std::to_string(static_cast<int>(seed >> 28) - 8);
        float expected = 0.0f;
        std::from_chars(text.data(), text.data() + text.size(), expected);
        float value = 0.0f;
        ASSERT_TRUE(NumberFormat().Parse(text, value)) << text;
        ASSERT_EQ(value, expected) << text;
    }
}

TEST(NumberFormat, CurrentIsTheCLocaleByDefault) {
    EXPECT_TRUE(NumberFormat::Current() == NumberFormat());
}

}  // namespace
}  // namespace game
