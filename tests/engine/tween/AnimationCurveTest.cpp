// Animation curves: Hermite segments, holding the end values, and the JSON reader's errors.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/tween/AnimationCurve.h"

namespace engine {
namespace {

// A curve built without arguments has usable keys, unlike one built from an empty key list, which
// evaluates to 0 in HoldsTheEndValuesOutsideItsKeys.
TEST(AnimationCurve, DefaultIsTheStraightLineFromZeroToOne) {
    const AnimationCurve curve;
    for (float t : {0.0f, 0.1f, 0.5f, 0.9f, 1.0f}) {
        EXPECT_NEAR(curve.Evaluate(t), t, 1e-6);
    }
}

// A key is time, value, incoming tangent, outgoing tangent. With both tangents 0 the segment is
// 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 = 0.15625.
TEST(AnimationCurve, FlatTangentsGiveTheSmoothStep) {
    const AnimationCurve curve({{0, 0, 0, 0}, {1, 1, 0, 0}});
    EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 0.15625f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.75f), 0.84375f);
}

// The middle key has a different tangent on each side: the segment before it uses the incoming 0,
// the one after it the outgoing -1. Mixing them up would bend both segments and change the values
// at 0.25 and 1.25.
TEST(AnimationCurve, SegmentsUseTheTangentsOfTheirOwnKeys) {
    // Up to 1 at t = 1 with flat tangents, then a straight slope of -1 down to 0.
    const AnimationCurve curve({{0, 0, 0, 0}, {1, 1, 0, -1}, {2, 0, -1, 0}});
    EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 0.15625f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 1);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.25f), 0.75f);
}

// Times before the first key give its value and times after the last give that one's, with no
// extrapolation. A curve without keys answers 0.
TEST(AnimationCurve, HoldsTheEndValuesOutsideItsKeys) {
    const AnimationCurve curve({{0.5f, 2, 0, 0}, {1, 3, 0, 0}});
    EXPECT_FLOAT_EQ(curve.Evaluate(-4), 2);
    EXPECT_FLOAT_EQ(curve.Evaluate(7), 3);
    EXPECT_FLOAT_EQ(AnimationCurve::Constant(0.3f).Evaluate(12), 0.3f);
    EXPECT_FLOAT_EQ(AnimationCurve(std::vector<AnimationCurve::Key>{}).Evaluate(0.5f), 0);
}

// Progress 0.5 over keys from 0 to 2 means time 1. Used directly as a time, it would give 0.25 on
// this line instead of 0.5.
TEST(AnimationCurve, ProgressSpreadsOverTheKeySpan) {
    const AnimationCurve curve({{0, 0, 0.5f, 0.5f}, {2, 1, 0.5f, 0.5f}});
    EXPECT_FLOAT_EQ(curve.EvaluateProgress(0.5f), curve.Evaluate(1));
    EXPECT_FLOAT_EQ(curve.EvaluateProgress(1), 1);
}

// Both key forms may be mixed in one list. Tangents left out, as in the two-number key and for the
// object's outgoing side, become 0.
TEST(AnimationCurve, ReadsKeysAsListsOrObjects) {
    const Json json = Json::parse(R"({"keys": [[0, 0, 0, 0], [0.5, 0.8],
                                               {"time": 1, "value": 1, "inTangent": 2}]})");
    const AnimationCurve curve = AnimationCurve::FromJson(json);
    const std::vector<AnimationCurve::Key> expected = {
        {0, 0, 0, 0}, {0.5f, 0.8f, 0, 0}, {1, 1, 2, 0}};
    EXPECT_EQ(curve.Keys(), expected);
}

// A JSON text the reader must refuse, with a piece of text its error message must contain.
struct BadCurve {
    const char* json;
    const char* named;
};

class AnimationCurveErrors : public ::testing::TestWithParam<BadCurve> {};

// Only invalid_argument is caught; an exception of another type fails the test. FAIL returns from
// the test without throwing, so the handler cannot swallow it.
TEST_P(AnimationCurveErrors, NameTheBadField) {
    const Json json = Json::parse(GetParam().json);
    try {
        AnimationCurve::FromJson(json);
        FAIL() << "no error for " << GetParam().json;
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().named), std::string::npos) << e.what();
    }
}

// The indices count from 0, so keys[1][2] is the third number of the second key. Three numbers are
// refused, as a list key has two or four. A boolean does not pass for a number. Two keys at the
// same time are an error, reported against the later one.
INSTANTIATE_TEST_SUITE_P(
    AnimationCurve, AnimationCurveErrors,
    ::testing::Values(BadCurve{R"([[0, 0]])", "\"keys\""}, BadCurve{R"({})", "\"keys\" is missing"},
                      BadCurve{R"({"keys": []})", "\"keys\""},
                      BadCurve{R"({"keys": [[0, 0], [1, 1, "x", 0]]})", "keys[1][2]"},
                      BadCurve{R"({"keys": [[0, 0], [1, 1, 0]]})", "keys[1]"},
                      BadCurve{R"({"keys": [[0, 0], {"value": 1}]})", "keys[1] has no \"time\""},
                      BadCurve{R"({"keys": [{"time": 0, "value": true}]})", "keys[0].value"},
                      BadCurve{R"({"keys": [[0, 0], [0.5, 1], [0.5, 0]]})", "keys[2]"},
                      BadCurve{R"({"keys": [0.5]})", "keys[0]"}));

}  // namespace
}  // namespace engine
