// Play-time accounting on a store in memory and a clock the tests move.
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "game/core/ConstantKeys.h"
#include "game/level/DataExtensions.h"
#include "game/targeting/TimeCalculates.h"
#include "game/targeting/TimeSave.h"

namespace game {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::system_clock;

// Drives the play-time calculations end to end with no device behind them: preferences live in a
// memory store, and UTC time is whatever `now_` holds. A test starts the game, adds to `now_`,
// saves leave times, and compares the seconds reported with what was stored. The installed clock
// and log sink point back into the fixture, so they are in place before the first `TimeSave` is
// built and are taken out again at the end. Elapsed times come from stored dates, so moving `now_`
// is enough to simulate background time or a closed game.
class PlayTime : public testing::Test {
protected:
    void SetUp() override {
        engine::Platform::InstallPreferences(&store_);
        // The clock reads `now_` at each call, so a test moves time by changing the field, with no
        // reinstall.
        engine::Platform::InstallUtcClock([this] { return now_; });
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
            if (level == engine::LogLevel::Warning) {
                warnings_.emplace_back(text);
            }
        });
    }
    // The sink and clock capture `this` and the store is a member, so they are uninstalled before
    // the fixture is destroyed.
    void TearDown() override {
        engine::Log::SetSink({});
        engine::Platform::InstallUtcClock({});
        engine::Platform::InstallPreferences(nullptr);
    }

    // What the game does at every start.
    void StartGame() {
        // Must come before `SaveEnterTime`: the finished run is measured from its stored enter
        // time, which the next call overwrites.
        TimeCalculates::RecalculateSessionTimeSave();
        TimeCalculates::SaveEnterTime();
    }
    // The default of -1 tells a total that was never written from a stored total of 0.
    int StoredTotal() const { return store_.GetInt(ConstantKeys::TotalOnlineSaveKey, -1); }

    engine::MemoryPreferenceStore store_;
    Clock::time_point now_ =
        std::chrono::sys_days{std::chrono::March / 9 / 2024} + 17h + 5min + 42s;
    std::vector<std::string> warnings_;
};

TEST_F(PlayTime, TimeSaveIsStoredAsCompactJsonInFieldOrder) {
    // The extra 900 ms show that a `TimeSave` drops the fraction: 42.9 s is kept as 42.
    now_ += 900ms;
    TimeSave now;
    EXPECT_EQ(DataExtensions::ToJson(now),
              R"({"Year":2024,"Month":3,"Day":9,"Hour":17,"Minute":5,"Second":42})");
    EXPECT_EQ(now.Date(), std::chrono::floor<std::chrono::seconds>(now_));
    EXPECT_EQ(TimeSave(1999, 12, 31, 23, 59, 59).Date(),
              std::chrono::sys_days{std::chrono::January / 1 / 2000} - 1s);
}

TEST_F(PlayTime, EmptyOrMalformedTextReadsAsNow) {
    const TimeSave now;
    for (const char* text : {"", "garbage", R"({"Year":)", R"({"Year":"2024"})", "[2024]"}) {
        EXPECT_EQ(DataExtensions::ToDeserialized<TimeSave>(text), now) << text;
        // Starts far from now, so the equality below proves that a failed read still overwrites
        // its target.
        TimeSave read(1, 1, 1, 0, 0, 0);
        EXPECT_FALSE(DataExtensions::ToOutDeserialized(text, read)) << text;
        EXPECT_EQ(read, now) << text;
    }
    // A missing field keeps its value from now.
    EXPECT_EQ(DataExtensions::ToDeserialized<TimeSave>(R"({"Year":2020,"Hour":3})"),
              TimeSave(2020, 3, 9, 3, 5, 42));
}

TEST_F(PlayTime, ImpossibleDatesAreNotValid) {
    EXPECT_TRUE(TimeSave(2024, 2, 29, 23, 59, 59).IsValid());
    // 2023 is no leap year and April has 30 days, so the day is checked against its own month and
    // year, not just against 31.
    for (const TimeSave& time : {TimeSave(2023, 2, 29, 0, 0, 0), TimeSave(2024, 13, 1, 0, 0, 0),
                                 TimeSave(2024, 0, 1, 0, 0, 0), TimeSave(2024, 4, 31, 0, 0, 0),
                                 TimeSave(2024, 1, 1, 24, 0, 0), TimeSave(2024, 1, 1, 0, 60, 0),
                                 TimeSave(2024, 1, 1, 0, 0, -1), TimeSave(0, 1, 1, 0, 0, 0)}) {
        EXPECT_FALSE(time.IsValid()) << DataExtensions::ToJson(time);
    }
}

TEST_F(PlayTime, SecondsToNowTruncatesTowardZero) {
    const TimeSave start;  // 17:05:42
    // Now is 17:05:52.7, so 10.7 s gives 10, and 17:05:55 lies 2.3 s ahead, giving -2 where
    // rounding down would give -3.
    now_ += 10s + 700ms;
    EXPECT_EQ(TimeCalculates::SecondsToNow(start), 10);
    EXPECT_EQ(TimeCalculates::SecondsToNow(TimeSave(2024, 3, 9, 17, 5, 55)), -2);  // -2.3 s
    EXPECT_EQ(TimeCalculates::SecondsToNow(now_ - 1500ms), 1);
    EXPECT_EQ(TimeCalculates::SecondsToNow(now_ + 1500ms), -1);
    // About 2023 years is some 64 billion seconds, beyond an `int`, so the result is held at the
    // limit instead of wrapping.
    EXPECT_EQ(TimeCalculates::SecondsToNow(TimeSave(1, 1, 1, 0, 0, 0)), INT_MAX);
    EXPECT_EQ(TimeCalculates::SecondsToNow(TimeSave(9999, 12, 31, 0, 0, 0)), INT_MIN);
}

TEST_F(PlayTime, FirstStartStoresATotalOfZero) {
    StartGame();
    EXPECT_EQ(StoredTotal(), 0);
    now_ += 30s;
    EXPECT_EQ(TimeCalculates::OnlineTimeSeconds(), 30);
    EXPECT_EQ(TimeCalculates::TotalOnlineTime(), 30);
    EXPECT_EQ(TimeCalculates::OfflineTimeSeconds(), 0);
    EXPECT_FALSE(store_.HasKey(ConstantKeys::LeaveSaveKey));
}

TEST_F(PlayTime, RunLeftTwiceCountsUntilItsSecondLeave) {
    StartGame();
    now_ += 100s;
    TimeCalculates::SaveLeaveTime(true);
    now_ += 50s;
    // Passing false leaves the earlier leave time in place: the offline time is counted from
    // second 100, giving 50 at second 150.
    TimeCalculates::SaveLeaveTime(false);
    EXPECT_EQ(TimeCalculates::OfflineTimeSeconds(), 50);
    now_ += 20s;
    TimeCalculates::SaveLeaveTime(true);
    now_ += 1h;  // closed in the background

    StartGame();
    // Measured from the start at 0 to the second leave at 170, so the 50 s in the background count
    // but the hour after it does not.
    EXPECT_EQ(StoredTotal(), 170);
    now_ += 5s;
    EXPECT_EQ(TimeCalculates::TotalOnlineTime(), 175);
}

TEST_F(PlayTime, RunNeverLeftAddsNothingInsteadOfANegativeTime) {
    StartGame();
    now_ += 100s;
    TimeCalculates::SaveLeaveTime(true);
    now_ += 100s;
    StartGame();
    ASSERT_EQ(StoredTotal(), 100);
    // This run ends without going to the background: its start is later than the leave time.
    now_ += 300s;
    // The last run entered at 200 and the stored leave time is still 100; the difference of -100
    // is counted as 0.
    StartGame();
    EXPECT_EQ(StoredTotal(), 100);
}

TEST_F(PlayTime, PaymentSetterStoresNowWhateverItIsGiven) {
    EXPECT_EQ(TimeCalculates::FirstPaymentTime(), 0);
    EXPECT_FALSE(store_.HasKey(ConstantKeys::FirstPaymentSaveKey));

    TimeCalculates::SetFirstPaymentTime(12.5);
    EXPECT_EQ(store_.GetString(ConstantKeys::FirstPaymentSaveKey),
              DataExtensions::ToJson(TimeSave()));
    EXPECT_EQ(TimeCalculates::FirstPaymentTime(), 0);
    now_ += 60s;
    TimeCalculates::SetLast_Payment_Time(-1);
    now_ += 15s;
    // The getters return seconds since the stored moment, not the moment itself: 60 + 15 for the
    // first payment, 15 for the last.
    EXPECT_EQ(TimeCalculates::FirstPaymentTime(), 75);
    EXPECT_EQ(TimeCalculates::Last_Payment_Time(), 15);
}

TEST_F(PlayTime, UnreadableStoredTimeCountsAsNowWithAWarning) {
    StartGame();
    now_ += 40s;
    // The first text does not parse; the second parses but has month 13. Both must end in the same
    // fallback, giving 0 instead of 40.
    for (const char* text : {"garbage", R"({"Year":2024,"Month":13,"Day":1})"}) {
        warnings_.clear();
        store_.SetString(ConstantKeys::EnterSaveKey, text);
        EXPECT_EQ(TimeCalculates::OnlineTimeSeconds(), 0) << text;
        ASSERT_EQ(warnings_.size(), 1u) << text;
        EXPECT_NE(warnings_[0].find(ConstantKeys::EnterSaveKey), std::string::npos);
    }
}

}  // namespace
}  // namespace game
