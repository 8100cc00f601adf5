// The local mediation's settings: every field read, and a bad one warned about by name and
// replaced by its default, never stopping the game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../audio/LogCapture.h"
#include "engine/ads/LocalMediationSettings.h"

namespace engine {
namespace {

// Feeds JSON to LocalMediationSettings::Read and compares the returned fields together with what
// was logged meanwhile. A LogCapture is made before the read it watches, and the helper here
// reduces its lines to the texts of the warnings, which the tests compare whole or by fragments.
// The inputs go from valid values, through one bad value at a time, to a document that is no
// object at all.
std::vector<std::string> Warnings(const LogCapture& log) {
    std::vector<std::string> warnings;
    for (const LogCapture::Line& line : log.Lines()) {
        if (line.level == LogLevel::Warning) {
            warnings.push_back(line.text);
        }
    }
    return warnings;
}

TEST(LocalMediationSettings, EveryFieldIsReadAndAbsentOnesKeepTheirDefaults) {
    LogCapture log;
    // Each value given differs from its default (loadDelay 0 against 1, showFailureRate 1 against
    // 0), so a field that Read skipped would fail its check.
    const LocalMediationSettings read = LocalMediationSettings::Read(
        Json::parse(R"({"loadDelay": 0, "fillRate": 0.25, "loadFailureRate": 0.5,
                        "showFailureRate": 1, "videoLength": 12, "seed": 42})"),
        "ads");
    EXPECT_EQ(read.LoadDelay, 0.0f);
    EXPECT_EQ(read.FillRate, 0.25f);
    EXPECT_EQ(read.LoadFailureRate, 0.5f);
    EXPECT_EQ(read.ShowFailureRate, 1.0f);
    EXPECT_EQ(read.VideoLength, 12.0f);
    EXPECT_EQ(read.Seed, 42u);

    const LocalMediationSettings empty = LocalMediationSettings::Read(Json::object(), "ads");
    EXPECT_EQ(empty.LoadDelay, LocalMediationSettings::kDefaultLoadDelay);
    EXPECT_EQ(empty.FillRate, LocalMediationSettings::kDefaultFillRate);
    EXPECT_EQ(empty.VideoLength, LocalMediationSettings::kDefaultVideoLength);
    EXPECT_EQ(empty.Seed, static_cast<std::uint32_t>(LocalMediationSettings::kDefaultSeed));
    // One capture spans both reads, so neither given values nor absent fields may log a line of
    // any level.
    EXPECT_TRUE(log.Lines().empty());
}

TEST(LocalMediationSettings, AValueOutOfRangeGetsOneWarningNamingItAndTheDefault) {
    struct Case {
        const char* json;
        const char* warning;
        // A pointer to member lets the one loop below check a different field for each row, as
        // `read.*c.field`.
        float LocalMediationSettings::*field;
        float fallback;
    };
    using S = LocalMediationSettings;
    // The limits differ: videoLength refuses 0, while loadDelay takes 0 and refuses only what lies
    // below it. The "often" row covers a value of the wrong type.
    const Case cases[] = {
        {R"({"loadDelay": -1})",
         "ads: field \"loadDelay\" needs a number from 0 up, found number -1; using 1",
         &S::LoadDelay, S::kDefaultLoadDelay},
        {R"({"fillRate": 1.5})",
         "ads: field \"fillRate\" needs a number from 0 to 1, found number 1.5; using 1",
         &S::FillRate, S::kDefaultFillRate},
        {R"({"loadFailureRate": -0.5})",
         "ads: field \"loadFailureRate\" needs a number from 0 to 1, found number -0.5; using 0",
         &S::LoadFailureRate, S::kDefaultLoadFailureRate},
        {R"({"showFailureRate": "often"})",
         "ads: field \"showFailureRate\" needs a number from 0 to 1, found string \"often\"; "
         "using 0",
         &S::ShowFailureRate, S::kDefaultShowFailureRate},
        {R"({"videoLength": 0})",
         "ads: field \"videoLength\" needs a number above 0, found number 0; using 5",
         &S::VideoLength, S::kDefaultVideoLength},
    };
    for (const Case& c : cases) {
        LogCapture log;
        const S read = S::Read(Json::parse(c.json), "ads");
        EXPECT_EQ(read.*c.field, c.fallback) << c.json;
        // Comparing with a list of one checks the exact wording and also that no second warning
        // was logged.
        EXPECT_EQ(Warnings(log), std::vector<std::string>{c.warning}) << c.json;
    }
}

TEST(LocalMediationSettings, ABadSeedAnUnknownFieldAndANonObjectAreWarnedAbout) {
    {
        LogCapture log;
        const auto read = LocalMediationSettings::Read(Json::parse(R"({"seed": -3})"), "ads");
        // A negative seed falls back to 1; it must not wrap round to 4294967293 in the unsigned
        // field.
        EXPECT_EQ(read.Seed, 1u);
        ASSERT_EQ(Warnings(log).size(), 1u);
        EXPECT_NE(Warnings(log)[0].find("field \"seed\""), std::string::npos);
        EXPECT_NE(Warnings(log)[0].find("using 1"), std::string::npos);
    }
    {
        LogCapture log;
        const auto read = LocalMediationSettings::Read(Json::parse(R"({"fillrate": 0.5})"), "ads");
        // Names are matched by case, so "fillrate" sets nothing and the rate stays 1, not 0.5.
        EXPECT_EQ(read.FillRate, 1.0f);
        ASSERT_EQ(Warnings(log).size(), 1u);
        EXPECT_NE(Warnings(log)[0].find("\"fillrate\""), std::string::npos);
        EXPECT_NE(Warnings(log)[0].find("did you mean \"fillRate\""), std::string::npos);
    }
    {
        LogCapture log;
        // An array is valid JSON but has no named fields, so one warning answers for the whole
        // document.
        const auto read = LocalMediationSettings::Read(Json::parse("[1, 2]"), "ads");
        EXPECT_EQ(read.VideoLength, LocalMediationSettings::kDefaultVideoLength);
        ASSERT_EQ(Warnings(log).size(), 1u);
        EXPECT_NE(Warnings(log)[0].find("every setting keeps its default"), std::string::npos);
    }
}

}  // namespace
}  // namespace engine
