// The solution file: written and read back to the frame, and every broken file refused with a
// message naming the file and the field.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/TempFolder.h"
#include "tools/solver/Solution.h"

namespace tools {
namespace {

// Pins down the JSON form of a solution: a tap list must come back from its file equal, times must
// be written with at most four decimals, and each malformed text must give no solution and a
// telling message. Taps count in frames in memory and in seconds in the file, at 60 frames to the
// second. The round trip therefore depends on four decimals being fine enough to lead back to the
// same frame. The files are written to a temporary folder that each test makes for itself.
TEST(Solution, IsReadBackAsWrittenToTheFrame) {
    Solution solution{3,
                      {{125, TapTarget::OnTrail(1, 0)},
                       {129, TapTarget::OnTrail(0, 2)},
                       {601, TapTarget::AtPlace(3)}}};
    ::tests::TempFolder folder("solution");
    const std::filesystem::path file = folder.Path() / "Level3.json";
    std::string error;
    ASSERT_TRUE(solution.Write(file, &error)) << error;
    const auto read = Solution::Read(file, &error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->Level, 3);
    EXPECT_EQ(read->Taps, solution.Taps);
    // The exact text fixes the order of the keys as well as the value: 125 / 60 = 2.08333, written
    // 2.0833.
    EXPECT_EQ(solution.ToJson()["Taps"][0].dump(), R"({"Time":2.0833,"Trail":1,"Index":0})");
    // 601 / 60 = 10.01667 is written 10.0167, and a tap on a parked train carries no Trail or
    // Index.
    EXPECT_EQ(solution.ToJson()["Taps"][2].dump(), R"({"Time":10.0167,"WaitingPlace":3})");
}

TEST(Solution, TimesAreWrittenToTheTenThousandthWithoutFloatNoise) {
    struct Case {
        long frame;
        const char* written;
    };
    // Frames whose time, rounded by multiplying back, came out as 2.1167000000000002 and alike.
    for (const Case& c :
         {Case{127, "2.1167"}, Case{998, "16.6333"}, Case{1406, "23.4333"}, Case{3694, "61.5667"},
          Case{110, "1.8333"}, Case{1224, "20.4"}, Case{3714, "61.9"}}) {
        SCOPED_TRACE(c.frame);
        const Solution solution{1, {{c.frame, TapTarget::AtPlace(0)}}};
        // The number's text is compared, not its value, so a stray last digit shows. 1224 / 60 is
        // 20.4 and must have no zeros added.
        EXPECT_EQ(solution.ToJson()["Taps"][0]["Time"].dump(), c.written);
        // Four decimals shift a time by at most 0.00005 s, or 0.003 of a frame. 110 is written
        // 1.8333, and 1.8333 * 60 = 109.998, so getting 110 back needs rounding to the nearest
        // frame, not cutting off.
        EXPECT_EQ(Solution::FrameOf(Solution::TimeOf(c.frame)), c.frame);
    }
}

TEST(Solution, ABrokenFileIsRefusedNamingTheField) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Where a row has two taps the fault lies in the second, which shows that the index in the
    // message counts from 0.
    const Case cases[] = {
        {R"(not json)", "f.json: not JSON"},
        {R"([1, 2])", "f.json: a solution is a record with Level and Taps"},
        {R"({"Taps": []})", "f.json: Level: missing key"},
        {R"({"Level": 0, "Taps": []})", "f.json: Level: 0 is not a whole number of 1 or more"},
        {R"({"Level": "3", "Taps": []})",
         "f.json: Level: \"3\" is not a whole number of 1 or more"},
        {R"({"Level": 3})", "f.json: Taps: missing key"},
        {R"({"Level": 3, "Taps": {}})", "f.json: Taps: is not a list of taps"},
        {R"({"Level": 3, "Taps": [7]})", "f.json: Taps[0]: a tap is a record"},
        {R"({"Level": 3, "Taps": [{"Trail": 0, "Index": 0}]})",
         "f.json: Taps[0].Time: missing key"},
        {R"({"Level": 3, "Taps": [{"Time": -1, "Trail": 0, "Index": 0}]})",
         "f.json: Taps[0].Time: -1 is not a time of 0 s or more"},
        {R"({"Level": 3, "Taps": [{"Time": 1, "Trail": 0, "Index": 0}, {"Time": 2}]})",
         "f.json: Taps[1]: names no train: give Trail and Index, or WaitingPlace"},
        {R"({"Level": 3, "Taps": [{"Time": 1, "Trail": 0, "Index": 0, "WaitingPlace": 1}]})",
         "f.json: Taps[0]: names both a trail train (Trail, Index) and a WaitingPlace"},
        {R"({"Level": 3, "Taps": [{"Time": 1, "Trail": 0}]})",
         "f.json: Taps[0].Index: missing key"},
        {R"({"Level": 3, "Taps": [{"Time": 1, "Trail": -1, "Index": 0}]})",
         "f.json: Taps[0].Trail: -1 is not a whole number of 0 or more"},
        {R"({"Level": 3, "Taps": [{"Time": 1, "WaitingPlace": 0.5}]})",
         "f.json: Taps[0].WaitingPlace: 0.5 is not a whole number of 0 or more"},
        {R"({"Level": 3, "Taps": [{"Time": 2, "WaitingPlace": 0}, {"Time": 1, "WaitingPlace": 1}]})",
         "f.json: Taps[1].Time: comes before the tap before it"},
    };
    ::tests::TempFolder folder("solution");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::filesystem::path file = folder.Path() / "f.json";
        // The stream is a temporary, closed at the end of this statement, so the text is in the
        // file before Read opens it.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.text;
        std::string error;
        EXPECT_FALSE(Solution::Read(file, &error));
        // Only a part of the error has to match, which leaves room for the folder in front of the
        // file's name.
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    std::string error;
    // This name is never written to the folder, so the failure is in opening the file and must not
    // be reported as bad JSON.
    EXPECT_FALSE(Solution::Read(folder.Path() / "missing.json", &error));
    EXPECT_NE(error.find("missing.json: the file cannot be read"), std::string::npos) << error;
}

}  // namespace
}  // namespace tools
