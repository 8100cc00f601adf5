// `railbox analytics status|export` on a data folder of a test's own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/AnalyticsCommand.h"
#include "app/Application.h"
#include "engine/analytics/AnalyticsOutbox.h"
#include "engine/core/Json.h"
#include "engine/core/Platform.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "tests/support/TempFolder.h"

namespace app {
namespace {

// Fills a preference store in a temporary folder, closes it, then runs the status or export
// command on that folder and checks the output, the exit code and what is left on disk. Store
// opens and releases the database within one call, so a command meets it as a file from an earlier
// run. Status and Export expect success and return the standard output; the test of failures calls
// the commands itself.
class AnalyticsCommandTest : public testing::Test {
protected:
    void Store(std::size_t capacity, std::initializer_list<const char*> names) {
        std::string error;
        auto store = engine::SqlitePreferenceStore::Open(
            folder_.Path() / Application::kPreferencesFile, &error);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_NE(store, nullptr) << error;
        store->Outbox().SetCapacity(capacity);
        std::chrono::system_clock::time_point when =
            std::chrono::sys_days{std::chrono::December / 24 / 2026};
        for (const char* name : names) {
            // The clock holds a copy of `when`, so it is installed anew for each event: the first
            // is stamped midnight, the second 01:00, the third 02:00.
            engine::Platform::InstallUtcClock([when] { return when; });
            store->Outbox().Append(
                engine::OutboxEvent::New("tallyra", name, R"({"level_number":3})"));
            when += std::chrono::hours(1);
        }
        // The clock belongs to the whole process; left in place, it would stamp the events of
        // later tests.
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
    // With room for two, the third event pushes out the one from 00:00: two wait, the oldest from
    // 01:00, and one counts as dropped.
    Store(2, {"level_start", "level_complete", "level_start"});
    EXPECT_EQ(Status(),
              "2 events wait, the oldest since 2026-12-24T01:00:00.000Z\n"
              "1 dropped when the outbox was full\n");
}

// A damaged store is the player's: the game may yet read what it can of it, so a look neither
// moves it aside nor starts a fresh one in its place.
TEST_F(AnalyticsCommandTest, ADamagedStoreIsReportedAndLeftAsItIs) {
    const std::filesystem::path file = folder_.Path() / Application::kPreferencesFile;
    const std::string damaged = "not a database, only text in its place";
    { std::ofstream(file) << damaged; }
    // Both commands share one signature, so the same checks run on each, the second on the file as
    // the first left it.
    for (auto run : {&RunAnalyticsStatus, &RunAnalyticsExport}) {
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(run(folder_.Path(), out, err), 1);
        EXPECT_NE(err.str().find("'" + file.string() + "'"), std::string::npos) << err.str();
        EXPECT_NE(err.str().find("damaged"), std::string::npos) << err.str();
    }
    // Listing the folder shows a renamed copy, a new store or a leftover side file, which reading
    // the damaged file alone would not.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.Path())) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{Application::kPreferencesFile});
    std::ifstream in(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), damaged);
}

TEST_F(AnalyticsCommandTest, StatusTellsHowManyTheServerRefused) {
    Store(10, {"level_start", "level_complete"});
    {
        auto store = engine::SqlitePreferenceStore::Open(
            folder_.Path() / Application::kPreferencesFile, nullptr);
        store->Outbox().RemoveRefused({store->Outbox().Oldest(1).front().Id});
    }
    EXPECT_EQ(Status(),
              "1 event waits, the oldest since 2026-12-24T01:00:00.000Z\n"
              "1 refused by the server and dropped\n");
}

// A plain file where the data folder should be is an error, not a folder without events; and a
// path's control characters are written out.
TEST_F(AnalyticsCommandTest, APlainFileAsTheDataFolderIsAnError) {
    const std::filesystem::path file = folder_.Path() / "notes\x1b[2J";
    { std::ofstream(file) << "a file"; }
    for (auto run : {&RunAnalyticsStatus, &RunAnalyticsExport}) {
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(run(file, out, err), 1);
        EXPECT_EQ(out.str(), "");
        EXPECT_NE(err.str().find("notes\\x1b[2J"), std::string::npos) << err.str();
        EXPECT_NE(err.str().find("is not a folder"), std::string::npos) << err.str();
    }
}

// The look works on a folder the player may not write to, beside a store with a log.
TEST_F(AnalyticsCommandTest, AReadOnlyFolderIsReadAsItIs) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "permissions do not bind the superuser";
    }
    Store(10, {"level_start"});
    std::filesystem::permissions(
        folder_.Path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_EQ(Status(), "1 event waits, the oldest since 2026-12-24T00:00:00.000Z\n");
    EXPECT_NE(Export().find("level_start"), std::string::npos);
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
    // The properties were stored as text but come out as a nested object, not as a quoted string.
    EXPECT_EQ(record.at("properties").at("level_number"), 3);
    // 32 hexadecimal digits and 4 hyphens.
    EXPECT_EQ(record.at("uuid").get<std::string>().size(), 36u);
    EXPECT_EQ(engine::Json::parse(second).at("event"), "level_complete");
    EXPECT_EQ(Export(), lines) << "an export removes nothing";
}

// A store's texts are a file's: what they hold must not reach the terminal as control codes.
TEST_F(AnalyticsCommandTest, ExportWritesTheStoresControlCharactersOutAndEachLineStaysJson) {
    // ESC [2J clears a terminal's screen, C2 9B is the UTF-8 form of the one-character control
    // sequence introducer, and FF never occurs in UTF-8. The second literal is split because
    // "\x9b0" would read the 0 as part of the escape.
    Store(10, {"clear\x1b[2J",
               "title\xc2\x9b"
               "0m",
               "broken\xff"});
    const std::string lines = Export();
    for (const char* control : {"\x1b", "\xc2\x9b", "\xff"}) {
        EXPECT_EQ(lines.find(control), std::string::npos) << lines;
    }
    std::istringstream in(lines);
    std::vector<std::string> names;
    // Parsing line by line shows that no name broke its line in two.
    for (std::string line; std::getline(in, line);) {
        names.push_back(engine::Json::parse(line).at("event"));
    }
    // The two control characters were only escaped, so parsing gives them back unchanged. The
    // invalid byte cannot be kept in JSON and returns as U+FFFD, EF BF BD.
    EXPECT_EQ(names, (std::vector<std::string>{"clear\x1b[2J",
                                               "title\xc2\x9b"
                                               "0m",
                                               "broken\xef\xbf\xbd"}));
}

}  // namespace
}  // namespace app
