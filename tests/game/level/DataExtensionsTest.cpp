// The shared data helpers: record JSON, list helpers, countdown texts and country codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "game/level/DataExtensions.h"

namespace game {
namespace {

// Checks the data helpers mostly through tables of inputs and expected results. Sample holds a
// field of several kinds, and RAILBOX_RECORD lists them for the JSON code; the tests write it,
// read it back and compare whole records. The list, time and country helpers are plain calls that
// share no state between tests.
struct Sample {
    int Count = 3;
    float Speed = 0.5f;
    std::string Name = "train";
    std::vector<int> Ids;
    CustomVector3 Offset;
    bool Active = false;

    // Compares field by field with exact floats, so a round trip that loses a digit fails.
    friend bool operator==(const Sample&, const Sample&) = default;
};

// The order of names here is the order of the keys in the written JSON, which the next test spells
// out.
RAILBOX_RECORD(Sample, Count, Speed, Name, Ids, Offset, Active)

TEST(DataExtensions, ToJsonIsCompactInFieldOrder) {
    Sample sample;
    sample.Ids = {4, 2};
    // A whole float keeps its decimal point, 3 as 3.0, and 0.1f is written as 0.1 without the
    // digits of its wider double value.
    sample.Offset = {0.1f, -2.5f, 3};
    EXPECT_EQ(DataExtensions::ToJson(sample),
              R"({"Count":3,"Speed":0.5,"Name":"train","Ids":[4,2],)"
              R"("Offset":{"X":0.1,"Y":-2.5,"Z":3.0},"Active":false})");
}

TEST(DataExtensions, RecordsReadBackWhatWasWritten) {
    // The name needs escaped quotes and non-ASCII bytes, and the floats run from 1e-3 to 1e30, so
    // both escaping and number precision are tried.
    Sample sample{-7, 0.1f, "naïve \"quoted\"", {1, 2, 3}, {1e-3f, 1e30f, -0.3f}, true};
    EXPECT_EQ(DataExtensions::ToDeserialized<Sample>(DataExtensions::ToJson(sample)), sample);
}

TEST(DataExtensions, ReaderKeepsDefaultsForMissingKeysAndRefusesWrongValues) {
    Sample named;
    named.Name = "vip";
    Sample counted;
    counted.Count = -12;
    counted.Offset.Y = 2;
    struct Case {
        const char* json;
        bool readable;
        Sample expected;
    };
    // Wrong values are refused, not bent to fit: 7.5 is not cut to 7, and 3000000000 is above the
    // int limit of 2147483647. Unknown keys are passed over.
    const Case cases[] = {
        {"", false, Sample{}},
        {"not json", false, Sample{}},
        {R"({"Count":)", false, Sample{}},
        {R"({"Count":4} trailing)", false, Sample{}},
        {"[1, 2]", false, Sample{}},
        {"null", false, Sample{}},
        {R"({"Count":"7"})", false, Sample{}},
        {R"({"Count":7.5})", false, Sample{}},
        {R"({"Count":3000000000})", false, Sample{}},
        {R"({"Speed":"fast"})", false, Sample{}},
        {R"({"Offset":[1,2,3]})", false, Sample{}},
        {"{}", true, Sample{}},
        {R"({"Name":"vip","Unknown":[1]})", true, named},
        {R"({"Offset":{"Y":2},"Count":-12})", true, counted},
    };
    for (const Case& c : cases) {
        Sample read;
        // 99 is in no expected record, so a value left over from before the read shows up: "{}"
        // must give the default 3, and so must a refused text.
        read.Count = 99;
        EXPECT_EQ(DataExtensions::ToOutDeserialized(c.json, read), c.readable) << c.json;
        EXPECT_EQ(read, c.expected) << c.json;
        // This form returns only the record, so a refused text and "{}" look alike to its caller.
        EXPECT_EQ(DataExtensions::ToDeserialized<Sample>(c.json), c.expected) << c.json;
    }
}

TEST(DataExtensions, ToEngineVector3KeepsComponents) {
    engine::Vec3 v = DataExtensions::ToEngineVector3({1.5f, -2, 0.25f});
    EXPECT_EQ(v, (engine::Vec3{1.5f, -2, 0.25f}));
}

TEST(DataExtensions, IsListEqualsComparesLengthAndEachPosition) {
    struct Case {
        std::vector<int> a;
        std::vector<int> b;
        bool equal;
    };
    const Case cases[] = {
        {{}, {}, true},       {{1, 2}, {1, 2}, true}, {{1, 2}, {2, 1}, false},
        {{1, 2}, {1}, false}, {{}, {0}, false},       {{INT_MIN}, {INT_MIN}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DataExtensions::IsListEquals(c.a, c.b), c.equal);
        // The swapped call puts the shorter list on the other side, so {1, 2} against {1} is tried
        // from both ends.
        EXPECT_EQ(DataExtensions::IsListEquals(c.b, c.a), c.equal);
    }
}

TEST(DataExtensions, ShuffleReachesEveryOrderAndKeepsTheElements) {
    // A fixed seed gives the same numbers on each run, so the outcome does not depend on chance.
    // An even shuffle gives each of the six orders about 100 times in 600 rounds.
    std::mt19937 random(20240309);
    std::set<std::vector<int>> seen;
    for (int i = 0; i < 600; ++i) {
        std::vector<int> list{1, 2, 3};
        DataExtensions::ShuffleList(list, random);
        seen.insert(list);
    }
    // All six orders, the unchanged one included.
    EXPECT_EQ(seen.size(), 6u);

    std::array<int, 10> numbers{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    // Called without a generator the resulting order is unknown, so only the sorted contents are
    // compared.
    DataExtensions::ShuffleList(numbers);
    std::array<int, 10> sorted = numbers;
    std::ranges::sort(sorted);
    EXPECT_EQ(sorted, (std::array<int, 10>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));

    std::vector<std::string> one{"only"};
    std::vector<std::string> none;
    DataExtensions::ShuffleList(one);
    DataExtensions::ShuffleList(none);
    EXPECT_EQ(one, std::vector<std::string>{"only"});
    EXPECT_TRUE(none.empty());
}

TEST(DataExtensions, DisplayTimeWithSymbolsShowsTheTwoLargestUnits) {
    struct Case {
        double seconds;
        const char* shorter;
        const char* longer;
    };
    // 3725 is 3600 + 2 * 60 + 5, so it reads "1h:2m" or "1:2:5", without padding zeros. From 86400
    // on, the longer form switches to letters and drops the seconds. Fractions are cut off and
    // negative times show as zero.
    const Case cases[] = {
        {0, "0s", "0s"},
        {59, "59s", "59s"},
        {59.9, "59s", "59s"},
        {60, "1m:0s", "1:0"},
        {65, "1m:5s", "1:5"},
        {3'600, "1h:0m", "1:0:0"},
        {3'725, "1h:2m", "1:2:5"},
        {86'399, "23h:59m", "23:59:59"},
        {86'400, "1d:0h", "1d:0h:0m"},
        {90'000, "1d:1h", "1d:1h:0m"},
        {90'125, "1d:1h", "1d:1h:2m"},
        {-65, "0s", "0s"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DataExtensions::DisplayTimeWithSymbols(c.seconds), c.shorter) << c.seconds;
        EXPECT_EQ(DataExtensions::DisplayLongerTimeWithSymbols(c.seconds), c.longer) << c.seconds;
        // Only times that an int holds exactly are repeated as an int; 59.9 is passed over.
        if (c.seconds == static_cast<int>(c.seconds)) {
            EXPECT_EQ(DataExtensions::DisplayTimeWithSymbols(static_cast<int>(c.seconds)),
                      c.shorter);
        }
    }
    // 2147483647 seconds are 24855 days and 11647 seconds, which hold 3 full hours.
    EXPECT_EQ(DataExtensions::DisplayTimeWithSymbols(INT_MAX), "24855d:3h");
}

TEST(DataExtensions, CountryCodeFollowsTheLanguageNumber) {
    struct Case {
        int language;
        const char* code;
    };
    // Languages without a code give an empty text, and so does -1; 40 and 41 share one code.
    const Case cases[] = {
        {0, "AF"},  {1, "DZ"},  {3, "BY"},  {10, "US"}, {16, "EL"}, {17, "HE"},
        {18, ""},   {19, "IS"}, {26, "NB"}, {31, "SR"}, {39, "VI"}, {40, "CN"},
        {41, "CN"}, {42, ""},   {43, ""},   {44, ""},   {-1, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DataExtensions::CountryCode(static_cast<SystemLanguage>(c.language)), c.code)
            << c.language;
    }
    EXPECT_EQ(DataExtensions::CountryCode(SystemLanguage::English), "US");
    EXPECT_EQ(DataExtensions::CountryCode(SystemLanguage::Hungarian), "");
}

}  // namespace
}  // namespace game
