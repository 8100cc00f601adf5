// `railbox analytics status|export` on a data folder of a test's own.
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>

#include "app/AnalyticsCommand.h"
#include "app/Application.h"
#include "engine/analytics/AnalyticsOutbox.h"
#include "engine/core/Json.h"
#include "engine/core/Platform.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "tests/support/TempFolder.h"

namespace app {
namespace {

class AnalyticsCommandTest : public testing::Test {
protected:
    void Store(std::size_t capacity, std::initializer_list<const char*> names) {
        std::string error;
        auto store = engine::SqlitePreferenceStore::Open(
            folder_.Path() / Application::kPreferencesFile, &error);
        ASSERT_NE(store, nullptr) << error;
        store->Outbox().SetCapacity(capacity);
        std::chrono::system_clock::time_point when =
            std::chrono::sys_days{std::chrono::December / 24 / 2026};
        for (const char* name : names) {
            engine::Platform::InstallUtcClock([when] { return when; });
            store->Outbox().Append(
                engine::OutboxEvent::New("tallyra", name, R"({"level_number":3})"));
            when += std::chrono::hours(1);
        }
        engine::Platform::InstallUtcClock({});
    }
    std::string Status() {
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(RunAnalyticsStatus(folder_.Path(), out, err), 0) << err.str();
        return out.str();
    }
    std::string Export() {
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(RunAnalyticsExport(folder_.Path(), out, err), 0) << err.str();
        return out.str();
    }

    tests::TempFolder folder_{"analytics-command"};
};

TEST_F(AnalyticsCommandTest, StatusTellsHowManyWaitSinceWhenAndHowManyWereDropped) {
    EXPECT_EQ(Status(), "no events wait (no store in " + folder_.Path().string() + ")\n");
    EXPECT_FALSE(std::filesystem::exists(folder_.Path() / Application::kPreferencesFile))
        << "a look makes no store";
    Store(2, {"level_start", "level_complete", "level_start"});
    EXPECT_EQ(Status(),
              "2 events wait, the oldest since 2026-12-24T01:00:00.000Z\n"
              "1 dropped when the outbox was full\n");
}

TEST_F(AnalyticsCommandTest, ExportWritesEachWaitingEventAsAJsonLineOldestFirstAndKeepsThem) {
    Store(10, {"level_start", "level_complete"});
    const std::string lines = Export();
    std::istringstream in(lines);
    std::string first;
    std::string second;
    std::getline(in, first);
    std::getline(in, second);
    const auto record = engine::Json::parse(first);
    EXPECT_EQ(record.at("event"), "level_start");
    EXPECT_EQ(record.at("service"), "tallyra");
    EXPECT_EQ(record.at("timestamp"), "2026-12-24T00:00:00.000Z");
    EXPECT_EQ(record.at("properties").at("level_number"), 3);
    EXPECT_EQ(record.at("uuid").get<std::string>().size(), 36u);
    EXPECT_EQ(engine::Json::parse(second).at("event"), "level_complete");
    EXPECT_EQ(Export(), lines) << "an export removes nothing";
}

}  // namespace
}  // namespace app
