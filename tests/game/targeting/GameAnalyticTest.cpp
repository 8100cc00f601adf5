// Level analytics on a store in memory and a clock the tests move: the counters, each event's
// parameters in their order and the publisher's missions, as the outbox keeps them, and the
// printed lines.
#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <string>
#include <vector>

#include "engine/analytics/AnalyticsOutbox.h"
#include "engine/core/Platform.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "game/core/LevelParameters.h"
#include "game/services/PublisherAnalytics.h"
#include "game/services/TallyraAnalytics.h"
#include "game/targeting/GameAnalytic.h"
#include "tests/engine/audio/LogCapture.h"

namespace game {
namespace {

using namespace std::chrono_literals;

// One event as the outbox keeps it, without its id and time.
struct Sent {
    std::string Service;
    std::string Name;
    std::string Properties;
    // Compares all three texts exactly, so a changed parameter order inside the JSON fails a test
    // just as a changed value does.
    bool operator==(const Sent&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so a failed comparison shows readable events
// instead of raw bytes. It has to stay in the same namespace as Sent.
void PrintTo(const Sent& sent, std::ostream* out) {
    *out << sent.Service << " " << sent.Name << " " << sent.Properties;
}

Sent Tallyra(const std::string& name, const std::string& properties) {
    return {"tallyra", name, properties};
}

Sent Publisher(const std::string& name, const std::string& properties) {
    return {"publisher", name, properties};
}

// Puts a memory store and a movable clock under the real analytics classes, so the tests look at
// what reaches the outbox and not at calls on mocks.
class GameAnalyticTest : public testing::Test {
protected:
    // The members, analytic_ among them, are already built when this runs, so their constructors
    // cannot count on this store or clock being installed.
    void SetUp() override {
        engine::Platform::InstallPreferences(&store_);
        engine::Platform::InstallUtcClock([this] { return now_; });
    }
    // Runs while the members still exist. The platform holds a pointer to store_ and a function
    // that reads now_, and both must be dropped before the fixture is destroyed.
    void TearDown() override {
        engine::Platform::InstallUtcClock({});
        engine::Platform::InstallPreferences(nullptr);
    }

    void Wait(std::chrono::milliseconds time) { now_ += time; }
    // What the outbox received since the last look.
    std::vector<Sent> TakeSent() {
        std::vector<Sent> sent;
        std::vector<std::string> ids;
        // Takes at most 100 events, oldest first, so the list comes back in the order of sending.
        // A test that sends more between two looks would see only the first hundred.
        for (const engine::OutboxEvent& event : store_.Outbox().Oldest(100)) {
            sent.push_back({event.Service, event.Name, event.Properties});
            ids.push_back(event.Id);
        }
        // Removing what was read makes the next look begin empty, which is how a test drops events
        // it does not care about.
        store_.Outbox().Remove(ids);
        return sent;
    }

    engine::MemoryPreferenceStore store_;
    std::chrono::system_clock::time_point now_ =
        std::chrono::sys_days{std::chrono::March / 9 / 2024} + 17h;
    TallyraAnalytics events_;
    PublisherAnalytics missions_;
    // The last argument is the debug flag. The debug test below builds its own object with true
    // over the same two services.
    GameAnalytic analytic_{events_, missions_, false};
};

TEST_F(GameAnalyticTest, TheFirstStartOfLevelFiveOnANewInstallCountsOneAndOne) {
    LevelParameters::SetLevelNumber(5);
    analytic_.LevelStart();
    EXPECT_EQ(TakeSent(),
              (std::vector<Sent>{
                  Tallyra("level_start", R"({"level_number":5,"level_count":1,"level_attempt":1})"),
                  Publisher("mission_started", R"({"is_tutorial":false,"mission_type":"main",)"
                                               R"("mission_name":"main_5","mission_id":"5",)"
                                               R"("attempt":1})"),
              }));
    // The level count has one key for all levels, while the attempt has a key for each level
    // number, here 5.
    EXPECT_EQ(store_.GetInt("level_count"), 1);
    EXPECT_EQ(store_.GetInt("level_attempt_5"), 1);
    EXPECT_TRUE(analytic_.IsLevelActive());
}

// The largest int of level counts and attempts is counted on past it, in the store and in the
// events, instead of wrapping below zero.
TEST_F(GameAnalyticTest, CountsGoPastTheLargestIntInTheStoreAndTheEvents) {
    LevelParameters::SetLevelNumber(2);
    store_.SetInt("level_count", std::numeric_limits<int>::max());
    store_.SetInt("level_attempt_2", std::numeric_limits<int>::max());
    analytic_.LevelStart();
    const std::vector<Sent> sent = TakeSent();
    // Stops before sent[0] is read from an empty list.
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0], Tallyra("level_start", R"({"level_number":2,"level_count":2147483648,)"
                                              R"("level_attempt":2147483648})"));
    // Read with GetCount because 2147483647 + 1 = 2147483648 does not fit an int.
    EXPECT_EQ(store_.GetCount("level_count"), 2'147'483'648);
    EXPECT_EQ(store_.GetCount("level_attempt_2"), 2'147'483'648);
}

TEST_F(GameAnalyticTest, ARestartCountsALevelButNoAttemptAndTheStartAfterItCountsBoth) {
    LevelParameters::SetLevelNumber(2);
    analytic_.LevelStart();
    // Drops the first start's two events, so the expected list begins with the restart.
    TakeSent();
    // The first start left count 1 and attempt 1. Abandoning raises the count to 2 and reports
    // attempt 1 again; the start after it gives count 3 and attempt 2.
    analytic_.LevelAbandoned();
    analytic_.LevelStart();
    EXPECT_EQ(
        TakeSent(),
        (std::vector<Sent>{
            Tallyra("level_restart", R"({"level_number":2,"level_count":2,"level_attempt":1})"),
            Publisher("mission_abandoned", R"({"is_tutorial":false,"mission_type":"main",)"
                                           R"("mission_name":"main_2","mission_id":"2",)"
                                           R"("user_score":0,"attempt":1})"),
            Tallyra("level_start", R"({"level_number":2,"level_count":3,"level_attempt":2})"),
            Publisher("mission_started", R"({"is_tutorial":false,"mission_type":"main",)"
                                         R"("mission_name":"main_2","mission_id":"2",)"
                                         R"("attempt":2})"),
        }));
    EXPECT_EQ(store_.GetInt("level_count"), 3);
    EXPECT_EQ(store_.GetInt("level_attempt_2"), 2);
}

TEST_F(GameAnalyticTest, EachEndReportsTheWholeSecondsSinceTheStartOnceAndOnlyAfterAStart) {
    struct Case {
        const char* name;
        // A pointer to the member function lets the three ends go through identical steps.
        void (GameAnalytic::*end)();
        std::vector<Sent> sent;
    };
    const char* timed = R"({"level_number":3,"level_count":1,"level_attempt":1,"game_seconds":45})";
    // Left without its closing brace, so the fail case can add failure_reason as the last
    // parameter before closing it.
    const char* mission = R"({"is_tutorial":false,"mission_type":"main","mission_name":"main_3",)"
                          R"("mission_id":"3","user_score":0,"attempt":1)";
    const Case cases[] = {
        {"complete",
         &GameAnalytic::LevelComplete,
         {Tallyra("level_complete", timed),
          Publisher("mission_completed", std::string(mission) + "}")}},
        {"fail",
         &GameAnalytic::LevelFail,
         {Tallyra("level_fail", timed),
          Publisher("mission_failed",
                    std::string(mission) + R"(,"failure_reason":"Time_Is_Out"})")}},
        {"leave", &GameAnalytic::LevelLeave, {Tallyra("level_leave", timed)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the contents of the store in place, so the platform's pointer to it stays valid
        // while counters and outbox start empty. analytic_ is not rebuilt, so the first end below
        // also relies on the previous case having left no level active.
        store_ = engine::MemoryPreferenceStore();
        // Set again for each case because the level number is kept in the store that was just
        // replaced.
        LevelParameters::SetLevelNumber(3);
        (analytic_.*c.end)();
        EXPECT_TRUE(TakeSent().empty()) << "an end before any start";

        analytic_.LevelStart();
        TakeSent();
        // One millisecond short of 46 seconds, so the expected 45 shows that the time is cut down
        // and not rounded.
        Wait(45'999ms);
        (analytic_.*c.end)();
        EXPECT_EQ(TakeSent(), c.sent);
        EXPECT_FALSE(analytic_.IsLevelActive());
        (analytic_.*c.end)();
        EXPECT_TRUE(TakeSent().empty()) << "a second end of the same attempt";
    }
}

TEST_F(GameAnalyticTest, InADebugRunALeaveSendsNothingAndTheNextStartTimesAfresh) {
    GameAnalytic debug(events_, missions_, true);
    LevelParameters::SetLevelNumber(1);
    debug.LevelStart();
    Wait(30s);
    // The leave must still close the timing: the complete below reports the 4 seconds after the
    // second start, not 34.
    debug.LevelLeave();
    debug.LevelStart();
    // Clears everything up to the second start, so that the complete's two events are all that is
    // left to find.
    TakeSent();
    Wait(4s);
    debug.LevelComplete();
    const std::vector<Sent> sent = TakeSent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0],
              Tallyra("level_complete",
                      R"({"level_number":1,"level_count":2,"level_attempt":2,"game_seconds":4})"));
}

TEST_F(GameAnalyticTest, EveryEventIsPrintedInUpperCaseWithItsParametersInOrder) {
    LevelParameters::SetLevelNumber(3);
    // Preset counters show that a start prints the raised values: 6 becomes 7 and the attempt goes
    // from 1 to 2.
    store_.SetInt("level_count", 6);
    store_.SetInt("level_attempt_3", 1);
    engine::LogCapture log;
    analytic_.LevelStart();
    Wait(45s);
    analytic_.LevelComplete();
    // Four events go out, a level event and a mission for each call, but two lines are printed:
    // the missions add none.
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Info);
    EXPECT_EQ(
        log.Lines()[0].text,
        "TallyraEvent====> event: LEVEL_START_level_number: 3_level_count: 7_level_attempt: 2");
    EXPECT_EQ(log.Lines()[1].text,
              "TallyraEvent====> event: LEVEL_COMPLETE_level_number: 3_level_count: "
              "7_level_attempt: 2_game_seconds: 45");
}

}  // namespace
}  // namespace game
