// Ease shapes: values of representative shapes, the ends of every shape, the stored numbering.
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

namespace engine {
namespace {

// One expected value of a shape. The last two fields have defaults, so rows that do not depend on
// them can leave them out.
struct EasePoint {
    Ease ease;
    float t;
    float expected;
    // Its meaning depends on the shape: how far the back shapes swing past the ends, the amplitude
    // of the elastic ones, and the number of flashes for the flash ones.
    float overshoot = kDefaultOvershoot;
    // The period of the elastic shapes, and for the flash shapes the power that changes the height
    // of the turning points.
    float period = kDefaultPeriod;
};

class EaseValues : public ::testing::TestWithParam<EasePoint> {};

// Passes all four arguments for every row, so shapes that take no overshoot or period must ignore
// the defaults.
TEST_P(EaseValues, MatchTheStandardShape) {
    const EasePoint& p = GetParam();
    EXPECT_NEAR(EaseValue(p.ease, p.t, p.overshoot, p.period), p.expected, 1e-5)
        << "ease " << static_cast<int>(p.ease) << " at " << p.t;
}

// The rows can be checked by hand. InBack is t²((s + 1)t - s), which at 0.5 gives 0.125 for s = 0
// and goes below zero for the default. An Out shape is its In shape turned round: OutBounce
// 0.765625 at 0.5 makes InBounce 1 - 0.765625 = 0.234375. With two flashes, 0.25 is halfway up the
// first leg; InFlash squares that 0.5 to 0.25, and OutFlash gives 0.75. Custom has no curve here
// and returns t unchanged.
INSTANTIATE_TEST_SUITE_P(
    Ease, EaseValues,
    ::testing::Values(
        EasePoint{Ease::Linear, 0.25f, 0.25f},
        EasePoint{Ease::Unset, 0.5f, 0.75f},  // the default shape is OutQuad
        EasePoint{Ease::InSine, 0.5f, 0.2928932f}, EasePoint{Ease::OutSine, 0.5f, 0.7071068f},
        EasePoint{Ease::InOutSine, 0.25f, 0.1464466f}, EasePoint{Ease::InQuad, 0.5f, 0.25f},
        EasePoint{Ease::OutQuad, 0.5f, 0.75f}, EasePoint{Ease::InOutQuad, 0.25f, 0.125f},
        EasePoint{Ease::InOutQuad, 0.75f, 0.875f}, EasePoint{Ease::InCubic, 0.5f, 0.125f},
        EasePoint{Ease::OutCubic, 0.5f, 0.875f}, EasePoint{Ease::InOutCubic, 0.25f, 0.0625f},
        EasePoint{Ease::InQuart, 0.5f, 0.0625f}, EasePoint{Ease::OutQuint, 0.5f, 0.96875f},
        EasePoint{Ease::InExpo, 0.5f, 0.03125f}, EasePoint{Ease::OutExpo, 0.5f, 0.96875f},
        EasePoint{Ease::InCirc, 0.5f, 0.1339746f}, EasePoint{Ease::OutCirc, 0.5f, 0.8660254f},
        EasePoint{Ease::InBack, 0.5f, -0.0876975f}, EasePoint{Ease::OutBack, 0.5f, 1.0876975f},
        EasePoint{Ease::InOutBack, 0.25f, -0.0996818f},
        EasePoint{Ease::InBack, 0.5f, 0.125f, 0.0f},  // no overshoot: InCubic
        EasePoint{Ease::OutBounce, 0.5f, 0.765625f}, EasePoint{Ease::OutBounce, 0.8f, 0.94f},
        EasePoint{Ease::InBounce, 0.5f, 0.234375f},
        // Amplitude 1 (an overshoot below 1 is raised to 1), period 0.3.
        EasePoint{Ease::OutElastic, 0.5f, 1.015625f, 0.0f},
        EasePoint{Ease::InElastic, 0.5f, -0.015625f, 0.0f},
        // The default overshoot is the amplitude.
        EasePoint{Ease::OutElastic, 0.5f, 0.9783663f},
        EasePoint{Ease::OutElastic, 0.1f, 1.8461398f},
        // One flash is a straight line; two go to the end and back.
        EasePoint{Ease::Flash, 0.3f, 0.3f, 1.0f}, EasePoint{Ease::Flash, 0.25f, 0.5f, 2.0f},
        EasePoint{Ease::Flash, 0.5f, 1.0f, 2.0f}, EasePoint{Ease::Flash, 1.0f, 0.0f, 2.0f},
        EasePoint{Ease::InFlash, 0.25f, 0.25f, 2.0f}, EasePoint{Ease::OutFlash, 0.25f, 0.75f, 2.0f},
        // Power 1: the late turning points are drawn to the end value.
        EasePoint{Ease::Flash, 2.0f / 3.0f, 2.0f / 3.0f, 3.0f, 1.0f},
        EasePoint{Ease::Flash, 1.0f / 3.0f, 1.0f, 3.0f, 1.0f}, EasePoint{Ease::Zero, 0.0f, 1.0f},
        EasePoint{Ease::Custom, 0.4f, 0.4f}));

// Walks the numbers from Linear to InOutBounce, each of which must convert, since the optional is
// dereferenced unchecked. The flash shapes and Zero are left out because they need not start at 0
// or end at 1.
TEST(Ease, EveryNamedShapeRunsFromZeroToOne) {
    for (int n = static_cast<int>(Ease::Linear); n <= static_cast<int>(Ease::InOutBounce); ++n) {
        const Ease ease = *EaseFromNumber(n);
        EXPECT_NEAR(EaseValue(ease, 0), 0, 1e-6) << "ease " << n;
        EXPECT_NEAR(EaseValue(ease, 1), 1, 1e-6) << "ease " << n;
    }
}

// Each flash is one leg, alternately up and down. Three legs finish at the top, four finish back
// at 0, and the In and Out variants bend the legs without moving these ends.
TEST(Ease, FlashEndsOnTheEndValueOnlyForAnOddNumberOfFlashes) {
    for (Ease ease : {Ease::Flash, Ease::InFlash, Ease::OutFlash, Ease::InOutFlash}) {
        EXPECT_FLOAT_EQ(EaseValue(ease, 0, 3), 0);
        EXPECT_FLOAT_EQ(EaseValue(ease, 1, 3), 1);
        EXPECT_FLOAT_EQ(EaseValue(ease, 1, 4), 0);
    }
}

// The numbers are what stored data holds, so inserting or reordering shapes would change what
// existing data means. Checks spread over the range catch such a shift, and the numbers just
// outside it, 38 and -1, give no shape instead of a fallback.
TEST(Ease, NumbersMapToTheStoredShapes) {
    EXPECT_EQ(EaseFromNumber(0), Ease::Unset);
    EXPECT_EQ(EaseFromNumber(1), Ease::Linear);
    EXPECT_EQ(EaseFromNumber(23), Ease::InElastic);
    EXPECT_EQ(EaseFromNumber(26), Ease::InBack);
    EXPECT_EQ(EaseFromNumber(31), Ease::InOutBounce);
    EXPECT_EQ(EaseFromNumber(35), Ease::InOutFlash);
    EXPECT_EQ(EaseFromNumber(37), Ease::Custom);
    EXPECT_EQ(EaseFromNumber(38), std::nullopt);
    EXPECT_EQ(EaseFromNumber(-1), std::nullopt);
}

}  // namespace
}  // namespace engine
