// The colour-vision simulations: greys are seen as greys, and the pairs each deficiency confuses
// come together while the pairs it keeps stay apart.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/render/ColourVision.h"

namespace engine {
namespace {

using Kind = ColourVision::Kind;
using Rgb8 = ColourVision::Rgb8;

// Straight-line distance between two colours in byte units, from 0 to about 442 for black against
// white. The channels are promoted to int before subtracting, so a negative difference does not
// wrap.
double Distance(Rgb8 a, Rgb8 b) {
    const double dr = a.r - b.r;
    const double dg = a.g - b.g;
    const double db = a.b - b.b;
    return std::sqrt(dr * dr + dg * dg + db * db);
}

TEST(ColourVision, GreysStayGreyAndNormalVisionChangesNothing) {
    for (const Kind kind : {Kind::Protanopia, Kind::Deuteranopia, Kind::Tritanopia}) {
        SCOPED_TRACE(ColourVision::Name(kind));
        for (const int level : {0, 64, 128, 200, 255}) {
            const auto byte = static_cast<std::uint8_t>(level);
            const Rgb8 seen = ColourVision::Simulate(kind, {byte, byte, byte});
            // Two levels of slack leave room for rounding in the simulation. Normal vision below
            // gets none and must return the colour exactly.
            EXPECT_LE(std::abs(seen.r - level), 2);
            EXPECT_LE(std::abs(seen.g - level), 2);
            EXPECT_LE(std::abs(seen.b - level), 2);
        }
    }
    EXPECT_EQ(ColourVision::Simulate(Kind::Normal, {200, 30, 90}), (Rgb8{200, 30, 90}));
}

// A pair counts as merged when the simulation leaves less than half of its distance. Red and green
// start about 207 apart, so they must come under 104. Blue and yellow start about 305 apart and
// must stay above 152.
TEST(ColourVision, EachDeficiencyMergesItsOwnConfusedPair) {
    struct Case {
        Kind kind;
        Rgb8 a;
        Rgb8 b;
        bool merged;
    };
    const Rgb8 red{220, 40, 40};
    const Rgb8 green{60, 170, 60};
    const Rgb8 blue{40, 90, 230};
    const Rgb8 yellow{240, 220, 40};
    const std::vector<Case> cases = {
        {Kind::Deuteranopia, red, green, true},  {Kind::Protanopia, red, green, true},
        {Kind::Tritanopia, red, green, false},   {Kind::Deuteranopia, blue, yellow, false},
        {Kind::Protanopia, blue, yellow, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ColourVision::Name(c.kind));
        const double before = Distance(c.a, c.b);
        const double after =
            Distance(ColourVision::Simulate(c.kind, c.a), ColourVision::Simulate(c.kind, c.b));
        if (c.merged) {
            EXPECT_LT(after, before * 0.5);
        } else {
            EXPECT_GT(after, before * 0.5);
        }
    }
}

TEST(ColourVision, PicturesAreSeenPixelByPixelKeepingAlphaAndPitch) {
    // Two pixels a row and a spare byte pair at each row's end that must stay untouched.
    std::vector<std::uint8_t> rows = {220, 40, 40, 7,   60,  170, 60, 9, 1, 2,
                                      10,  10, 10, 255, 240, 220, 40, 0, 3, 4};
    // Two pixels of four bytes and two spare bytes make a pitch of 10, so the second row starts at
    // index 10. Stepping by 8 would treat the spare bytes as colour.
    ColourVision::SimulateRgba(Kind::Deuteranopia, rows.data(), 2, 2, 10);
    const Rgb8 red = ColourVision::Simulate(Kind::Deuteranopia, {220, 40, 40});
    EXPECT_EQ((Rgb8{rows[0], rows[1], rows[2]}), red);
    // Alpha sits at 3 and 7 in the first row and at 13 in the second, and the spare bytes at 8, 9,
    // 18 and 19. Their values all differ, so a byte moved from one of these places to another
    // would show.
    EXPECT_EQ(rows[3], 7);
    EXPECT_EQ(rows[7], 9);
    EXPECT_EQ(rows[8], 1);
    EXPECT_EQ(rows[9], 2);
    EXPECT_EQ(rows[13], 255);
    EXPECT_EQ(rows[18], 3);
    EXPECT_EQ(rows[19], 4);
}

// Normal takes part in the round trip like the deficiencies do. A shortened name is refused, so
// Parse does not accept abbreviations such as "deutan".
TEST(ColourVision, NamesReadBackAndOthersAreRefused) {
    for (const Kind kind : {Kind::Normal, Kind::Protanopia, Kind::Deuteranopia, Kind::Tritanopia}) {
        EXPECT_EQ(ColourVision::Parse(ColourVision::Name(kind)), kind);
    }
    EXPECT_FALSE(ColourVision::Parse("deutan"));
    EXPECT_FALSE(ColourVision::Parse(""));
}

}  // namespace
}  // namespace engine
