// FloatText against the C++ library's own to_chars and from_chars, which the desktop build has:
// the same text for every value, so the web build, which lacks them, writes and reads numbers
// exactly as the desktop does.
#include "engine/core/FloatText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace engine {
namespace {

// Checks number formatting and parsing against the C++ library. LibraryText supplies the reference
// text from std::to_chars, and FromBits turns raw integers into numbers so that the random test
// can reach values no literal list would cover. Written text is compared character by character,
// then parsed back and compared with the number it came from. A separate table fixes which texts
// the parser takes and which it refuses with an empty optional.
template <typename Number>
std::string LibraryText(Number value) {
    // to_chars adds no terminating NUL, so the string is built from the range up to written.ptr.
    // The shortest form of a double needs at most 24 characters, as in -2.2250738585072014e-308,
    // so 64 leave ample room.
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}

template <typename Number, typename Bits>
Number FromBits(Bits bits) {
    Number value;
    // Copying the bytes keeps the pattern exactly, where a cast would convert the value and a
    // pointer cast would break the aliasing rules. Bits must be at least as wide as Number, or the
    // copy would read past it.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

TEST(FloatText, NotableValuesAreWrittenAsToCharsWritesThem) {
    // The list covers the switch between plain and exponent notation: 100 stays "100", while
    // 100000 becomes "1e+05", one character shorter. It also holds the smallest subnormal
    // (5e-324), the smallest normal, negative zero, whose sign must be written, and 2^53 + 1,
    // which no double holds and which rounds to 9007199254740992.
    const double doubles[] = {0.1,
                              0.5,
                              1,
                              2.5,
                              100,
                              1e5,
                              123456,
                              1e15,
                              1e16,
                              1e21,
                              1e22,
                              1.5e300,
                              5e-324,
                              2.2250738585072014e-308,
                              0.000001,
                              1e-7,
                              123.456,
                              9007199254740993.0,
                              1.0 / 3,
                              -0.0,
                              -7.25,
                              std::numeric_limits<double>::max(),
                              std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity()};
    for (const double value : doubles) {
        EXPECT_EQ(FloatText::Shortest(value), LibraryText(value)) << value;
    }
    // Floats need their own shortest form: 0.1f is "0.1", but widened to double first it would
    // come out as 0.10000000149011612.
    const float floats[] = {
        0.1f, 0.3f,    1,     16777216.f, 3.4028235e38f, 1e-45f, 1.17549435e-38f,
        0.2f, -12.75f, 1e10f, 1234567.f,  1e-5f};
    for (const float value : floats) {
        EXPECT_EQ(FloatText::Shortest(value), LibraryText(value)) << value;
    }
}

// Random bit patterns reach every exponent, subnormals and the powers of two whose neighbours
// lie unevenly apart, where a shortest form is easiest to get wrong.
TEST(FloatText, RandomValuesAreWrittenAndReadAsTheLibraryDoes) {
    // The seed is fixed and the standard defines this generator's output, so a failing value turns
    // up again on each run.
    std::mt19937_64 random(20270103);
    int checked = 0;
    for (int i = 0; i < 30000; ++i) {
        const std::uint64_t bits = random();
        const double wide = FromBits<double>(bits);
        const float narrow = FromBits<float>(static_cast<std::uint32_t>(bits));
        for (const bool powerOfTwo : {false, true}) {
            // The mask keeps the sign and the 11 exponent bits and clears the fraction: the bits
            // of 3.0, 0x4008000000000000, become 0x4000000000000000, which is 2.0. An exponent of
            // all zeros gives zero and one of all ones gives infinity. The float mask does the
            // same with 8 exponent bits.
            const double value = powerOfTwo ? FromBits<double>(bits & 0xFFF0000000000000ull) : wide;
            const float small =
                powerOfTwo ? FromBits<float>(static_cast<std::uint32_t>(bits) & 0xFF800000u)
                           : narrow;
            // Infinities and NaNs are skipped; a NaN would fail the comparison below even if read
            // correctly, since it equals nothing.
            if (std::isfinite(value)) {
                const std::string text = FloatText::Shortest(value);
                ASSERT_EQ(text, LibraryText(value));
                // Zero and negative zero compare equal here, so the sign of a zero is held only by
                // the text comparison above.
                ASSERT_EQ(FloatText::ParseDouble(text), value) << text;
                ++checked;
            }
            if (std::isfinite(small)) {
                const std::string text = FloatText::Shortest(small);
                ASSERT_EQ(text, LibraryText(small));
                ASSERT_EQ(FloatText::ParseFloat(text), small) << text;
            }
        }
    }
    // Guards against a loop that passes because it compared nothing; only doubles are counted.
    EXPECT_GT(checked, 0);
}

TEST(FloatText, ReadsOnlyWhatFromCharsReads) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    // The whole text must be a number, so a blank on either side or an exponent without digits is
    // refused. Too large and too small differ: "1e999" has no value, while "1e-999" reads as zero.
    const Case cases[] = {
        {"1", 1.0},      {"-2.5", -2.5}, {"1e3", 1000.0}, {".5", 0.5}, {"5.", 5.0}, {"1E-2", 0.01},
        {"1e+2", 100.0}, {"", {}},       {"-", {}},       {"+1", {}},  {" 1", {}},  {"1 ", {}},
        {"0x10", {}},    {"inf", {}},    {"nan", {}},     {"1e", {}},  {"1e+", {}}, {".", {}},
        {"1e999", {}},   {"1..2", {}},   {"1e-999", 0.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FloatText::ParseDouble(c.text), c.value) << '"' << c.text << '"';
    }
    // 1e39 fits a double but lies above the largest float, about 3.4e38, so the float reader has
    // to apply its own range.
    EXPECT_EQ(FloatText::ParseFloat("1e39"), std::nullopt);
    EXPECT_EQ(FloatText::ParseFloat("0.1"), 0.1f);
}

}  // namespace
}  // namespace engine
