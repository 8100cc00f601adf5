// The analytics outbox of both preference stores: order, removal and the capacity; and on the
// SQLite file: events kept across runs, kept or lost with the values of their change, and a
// writer killed at any moment leaving every stored counter with its event.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <limits>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/analytics/AnalyticsOutbox.h"
#include "engine/core/Json.h"
#include "engine/core/Platform.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "tests/engine/audio/LogCapture.h"
#include "tests/support/TempFolder.h"

// Runs one set of outbox tests on both the memory and the SQLite store through a typed fixture,
// then tests what only a file can show by opening the same database again, at times while the
// first connection is still open. Events are mostly compared by name, in the order Oldest returns
// them. The last test starts a separate writer program, which is why the process environment is
// declared here, kills it, and compares the stored counter with the events beside it.
extern char** environ;

namespace engine {
namespace {

// Each call makes a new id, even for a name used before; to append the same event twice, keep the
// object and pass it again.
OutboxEvent Event(const std::string& name) {
    return OutboxEvent::New("tallyra", name, "{}");
}

std::vector<std::string> Names(const std::vector<OutboxEvent>& events) {
    std::vector<std::string> names;
    for (const OutboxEvent& event : events) {
        names.push_back(event.Name);
    }
    return names;
}

// Each store kind behind the one interface the game writes to.
class MemoryStore {
public:
    PreferenceStore& Store() { return store_; }

private:
    MemoryPreferenceStore store_;
};

class SqliteStore {
public:
    SqliteStore() {
        std::string error;
        store_ = SqlitePreferenceStore::Open(folder_.Path() / "preferences.db", &error);
        // ASSERT returns from its function and cannot be used in a constructor, so a failed open
        // is only recorded here.
        EXPECT_NE(store_, nullptr) << error;
    }
    PreferenceStore& Store() { return *store_; }

private:
    // Declared before the store, so it is destroyed after it: the database is closed before its
    // folder goes.
    tests::TempFolder folder_{"outbox"};
    std::unique_ptr<SqlitePreferenceStore> store_;
};

// The fixture is built anew for every test, so each starts with an empty store of its kind.
template <class Kind>
class AnyOutbox : public testing::Test {
protected:
    AnalyticsOutbox& Outbox() { return kind_.Store().Outbox(); }
    PreferenceStore& Store() { return kind_.Store(); }

private:
    Kind kind_;
};

using Kinds = testing::Types<MemoryStore, SqliteStore>;
// Every TYPED_TEST below runs once for each store kind.
TYPED_TEST_SUITE(AnyOutbox, Kinds);

TYPED_TEST(AnyOutbox, KeepsEventsOldestFirstUntilTheirIdsAreRemoved) {
    for (const char* name : {"a", "b", "c", "d"}) {
        // `this->` is needed because the fixture is a template base, whose members are not found
        // by plain name.
        ASSERT_TRUE(this->Outbox().Append(Event(name)));
    }
    const std::vector<OutboxEvent> oldest = this->Outbox().Oldest(3);
    EXPECT_EQ(Names(oldest), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(oldest[1].Service, "tallyra");
    EXPECT_EQ(oldest[1].Properties, "{}");

    // Removal goes by id and not by position: "b", between the two removed, stays, and an id
    // nobody has does not make the call fail.
    ASSERT_TRUE(this->Outbox().Remove({oldest[0].Id, oldest[2].Id, "no-such-id"}));
    EXPECT_EQ(this->Outbox().Count(), 2u);
    EXPECT_EQ(Names(this->Outbox().Oldest(10)), (std::vector<std::string>{"b", "d"}));
}

TYPED_TEST(AnyOutbox, BeyondItsCapacityDropsTheOldestWithAWarningAndCountsThem) {
    this->Outbox().SetCapacity(3);
    for (const char* name : {"a", "b", "c"}) {
        this->Outbox().Append(Event(name));
    }
    // Captured only once the outbox is full, so the two lines belong to "d" and "e".
    LogCapture log;
    this->Outbox().Append(Event("d"));
    this->Outbox().Append(Event("e"));
    EXPECT_EQ(Names(this->Outbox().Oldest(10)), (std::vector<std::string>{"c", "d", "e"}));
    EXPECT_EQ(this->Outbox().DroppedCount(), 2);
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[1].level, LogLevel::Warning);
    // "d" pushes out "a" and "e" pushes out "b": the second warning tells of 1 dropped by this
    // append and 2 in all.
    EXPECT_NE(log.Lines()[1].text.find("full (3 events): dropped the 1 oldest, 2 dropped in all"),
              std::string::npos)
        << log.Lines()[1].text;
}

// "No cap" is written as the largest capacity there is; it must not wrap round to a negative one.
TYPED_TEST(AnyOutbox, TheLargestCapacityDropsNothing) {
    this->Outbox().SetCapacity(std::numeric_limits<std::size_t>::max());
    for (const char* name : {"a", "b", "c"}) {
        this->Outbox().Append(Event(name));
    }
    EXPECT_EQ(this->Outbox().Count(), 3u);
    EXPECT_EQ(this->Outbox().DroppedCount(), 0);
}

TYPED_TEST(AnyOutbox, EventsCarryDistinctIdsAndTheUtcTimeOfTheirMaking) {
    // The clock stands still at 8 h and 30,120 ms past midnight, which must print as 08:00:30.120.
    // Both events thus share name and time, and only their ids can tell them apart.
    Platform::InstallUtcClock([] {
        return std::chrono::sys_days{std::chrono::December / 25 / 2026} + std::chrono::hours(8) +
               std::chrono::milliseconds(30'120);
    });
    const OutboxEvent first = Event("a");
    const OutboxEvent second = Event("a");
    Platform::InstallUtcClock({});
    EXPECT_EQ(first.Time, "2026-12-25T08:00:30.120Z");
    EXPECT_NE(first.Id, second.Id);
    // Version 4, variant 1: 8-4-4-4-12 hexadecimal digits.
    ASSERT_EQ(first.Id.size(), 36u);
    // Hyphens sit at 8, 13, 18 and 23, so 14 starts the third group, the version, and 19 the
    // fourth, where 8, 9, a and b are the digits whose top bits are 10.
    EXPECT_EQ(first.Id[14], '4');
    EXPECT_NE(std::string("89ab").find(first.Id[19]), std::string::npos);
}

class SqliteOutbox : public testing::Test {
protected:
    // Each call is one more connection to the same file, and several may be open at a time.
    std::unique_ptr<SqlitePreferenceStore> Open() {
        std::string error;
        auto store = SqlitePreferenceStore::Open(File(), &error);
        EXPECT_NE(store, nullptr) << error;
        return store;
    }
    std::filesystem::path File() const { return folder_.Path() / "preferences.db"; }

private:
    tests::TempFolder folder_{"outbox"};
};

TEST_F(SqliteOutbox, EventsAndTheDroppedCountOutliveTheStore) {
    {
        auto store = Open();
        store->Outbox().SetCapacity(1);
        store->Outbox().Append(Event("a"));
        // Over the capacity of 1: "a" is dropped, and both that count and "b" must be found after
        // the reopening.
        store->Outbox().Append(Event("b"));
    }
    auto store = Open();
    EXPECT_EQ(Names(store->Outbox().Oldest(10)), (std::vector<std::string>{"b"}));
    EXPECT_EQ(store->Outbox().DroppedCount(), 1);
}

TEST_F(SqliteOutbox, AChangeWhoseEventFailsStoresNoneOfItsValues) {
    auto store = Open();
    const OutboxEvent stored = Event("a");
    ASSERT_TRUE(store->Outbox().Append(stored));
    store->SetInt("level_count", 1);
    LogCapture log;
    // The call returns normally although the append inside it fails; the failure shows in the log
    // and in what the file holds.
    store->WriteTogether([&] {
        store->SetInt("level_count", 2);
        // The same id again: the outbox refuses it.
        store->Outbox().Append(stored);
    });
    // A second connection sees only what was really stored, not what the first may hold in memory.
    auto reopened = Open();
    EXPECT_EQ(reopened->GetInt("level_count"), 1);
    EXPECT_EQ(reopened->Outbox().Count(), 1u);
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_NE(log.Lines().back().text.find("none of its writes were stored"), std::string::npos);
}

TEST_F(SqliteOutbox, AChangeLeftByAnExceptionStoresNothingAndTheNextOneWorks) {
    auto store = Open();
    // The exception must reach the caller, and the writes made before it must be undone on the
    // way.
    EXPECT_THROW(store->WriteTogether([&] {
        store->SetInt("level_count", 5);
        store->Outbox().Append(Event("a"));
        throw std::runtime_error("stop");
    }),
                 std::runtime_error);
    EXPECT_FALSE(store->HasKey("level_count"));
    EXPECT_EQ(store->Outbox().Count(), 0u);

    // This would fail if the abandoned change had left its transaction open. The inner call joins
    // the outer one, so the value and the event are stored together.
    store->WriteTogether([&] {
        store->SetInt("level_count", 6);
        store->WriteTogether([&] { store->Outbox().Append(Event("b")); });
    });
    auto reopened = Open();
    EXPECT_EQ(reopened->GetInt("level_count"), 6);
    EXPECT_EQ(Names(reopened->Outbox().Oldest(10)), (std::vector<std::string>{"b"}));
}

TEST_F(SqliteOutbox, AWriterKilledAtAnyMomentLeavesEachCounterWithItsEvent) {
    // Creates the database before the writer and the watcher both open it.
    Open();
    const std::string file = File().string();
    // The argument list is passed as plain char pointers, hence the casts, and ends with a null.
    char* argv[] = {const_cast<char*>(RAILBOX_OUTBOX_WRITER), const_cast<char*>(file.c_str()),
                    nullptr};
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, argv[0], nullptr, nullptr, argv, environ), 0);
    {
        // Let it get well under way, then kill it in the middle of whatever it does.
        auto watcher = Open();
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The limit keeps a writer that never gets going from hanging the test; the count of at
        // least 200 below then fails.
        while (watcher->Outbox().Count() < 200 && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::yield();
        }
    }
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    // Once the child has been waited for it is surely gone, and nothing writes while the file is
    // checked.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "outbox_writer stopped by itself, status " << status;

    auto store = Open();
    const int count = store->GetInt("level_count");
    ASSERT_GE(count, 200);
    // Asks for 10 more than the counter says, since a limit of exactly `count` would hide events
    // stored without their counter.
    const std::vector<OutboxEvent> events =
        store->Outbox().Oldest(static_cast<std::size_t>(count) + 10);
    ASSERT_EQ(events.size(), static_cast<std::size_t>(count));
    std::set<std::string> ids;
    for (std::size_t i = 0; i < events.size(); ++i) {
        // Event i must carry the value i + 1: the oldest 1, the last `count`, with no gap and no
        // change of order.
        EXPECT_EQ(Json::parse(events[i].Properties).at("level_count"), static_cast<int>(i) + 1);
        ids.insert(events[i].Id);
    }
    EXPECT_EQ(ids.size(), events.size());
}

}  // namespace
}  // namespace engine
