// SqliteAnalyticsOutbox: the outbox's tables and statements on the store's connection.
#include "engine/analytics/SqliteAnalyticsOutbox.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/prefs/SqliteStatementScope.h"
#include "engine/prefs/SqliteTables.h"

namespace engine {
namespace {

// seq keeps the order of appending; AUTOINCREMENT never gives a dropped event's number again.
constexpr SqliteTables::Table kTables[] = {
    {"analytics_outbox",
     "(seq INTEGER PRIMARY KEY AUTOINCREMENT,"
     " uuid TEXT NOT NULL UNIQUE,"
     " service TEXT NOT NULL,"
     " event TEXT NOT NULL,"
     " properties TEXT NOT NULL,"
     " created_utc TEXT NOT NULL)"},
    {"analytics_outbox_dropped", "(id INTEGER PRIMARY KEY CHECK (id = 1), count INTEGER NOT NULL)"},
    {"analytics_outbox_refused", "(id INTEGER PRIMARY KEY CHECK (id = 1), count INTEGER NOT NULL)"},
};
// Leaves seq out so that SQLite numbers the row. A uuid that is already stored breaks the UNIQUE
// rule, so the step fails and Insert returns false.
constexpr const char* kInsert =
    "INSERT INTO analytics_outbox (uuid, service, event, properties, created_utc)"
    " VALUES (?1, ?2, ?3, ?4, ?5)";
constexpr const char* kCount = "SELECT COUNT(*) FROM analytics_outbox";
constexpr const char* kOldest =
    "SELECT uuid, service, event, properties, created_utc FROM analytics_outbox"
    " ORDER BY seq LIMIT ?1";
constexpr const char* kDeleteId = "DELETE FROM analytics_outbox WHERE uuid = ?1";
constexpr const char* kDeleteOldest =
    "DELETE FROM analytics_outbox WHERE seq IN"
    " (SELECT seq FROM analytics_outbox ORDER BY seq LIMIT ?1)";
// Keeps one running total in row 1. The first drop of 3 inserts 3, and a later drop of 2 conflicts
// on the id and makes it 5.
constexpr const char* kAddDropped =
    "INSERT INTO analytics_outbox_dropped (id, count) VALUES (1, ?1)"
    " ON CONFLICT (id) DO UPDATE SET count = count + excluded.count";
constexpr const char* kDropped = "SELECT count FROM analytics_outbox_dropped WHERE id = 1";
constexpr const char* kAddRefused =
    "INSERT INTO analytics_outbox_refused (id, count) VALUES (1, ?1)"
    " ON CONFLICT (id) DO UPDATE SET count = count + excluded.count";
constexpr const char* kRefused = "SELECT count FROM analytics_outbox_refused WHERE id = 1";

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    // Asked for after the text, since sqlite3_column_bytes then gives the length of that UTF-8
    // text. Passing the length also keeps text that holds a zero byte whole.
    const int size = sqlite3_column_bytes(statement, column);
    return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

// Gives 0 when the query yields no row, which is how a counter table reads before its first
// upsert. An error in the step gives 0 as well.
std::int64_t SingleInteger(sqlite3_stmt* statement) {
    SqliteStatementScope scope(statement);
    return sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : 0;
}

}  // namespace

// SQLite will not close a connection with sqlite3_close while prepared statements remain, so the
// outbox must be destroyed before its database is closed.
void SqliteAnalyticsOutbox::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqliteAnalyticsOutbox::SqliteAnalyticsOutbox(sqlite3* database, std::filesystem::path path,
                                             FailureReport onFailure)
    : database_(database), path_(std::move(path)), onFailure_(std::move(onFailure)) {}

SqliteAnalyticsOutbox::~SqliteAnalyticsOutbox() = default;

std::unique_ptr<SqliteAnalyticsOutbox> SqliteAnalyticsOutbox::Create(sqlite3* database,
                                                                     std::filesystem::path path,
                                                                     SqliteTables::Where where,
                                                                     FailureReport onFailure,
                                                                     std::string* error) {
    // Uses new because the constructor is private and std::make_unique could not reach it.
    std::unique_ptr<SqliteAnalyticsOutbox> outbox(
        new SqliteAnalyticsOutbox(database, std::move(path), std::move(onFailure)));
    // On failure the half-prepared outbox is destroyed here, which finalizes the statements made
    // so far. Prepare has already filled in *error.
    if (!outbox->Prepare(where, error)) {
        return nullptr;
    }
    return outbox;
}

// The tables must exist before the statements are prepared, because SQLite looks up table and
// column names while it compiles the SQL.
bool SqliteAnalyticsOutbox::Prepare(SqliteTables::Where where, std::string* error) {
    std::string reason;
    if (!SqliteTables::Ensure(database_, kTables, where, &reason)) {
        *error = "cannot make the analytics outbox: " + reason;
        return false;
    }
    const std::pair<const char*, Statement*> statements[] = {
        {kInsert, &insert_},
        {kCount, &count_},
        {kOldest, &oldest_},
        {kDeleteId, &deleteId_},
        {kDeleteOldest, &deleteOldest_},
        {kAddDropped, &addDropped_},
        {kDropped, &dropped_},
        {kAddRefused, &addRefused_},
        {kRefused, &refused_},
    };
    for (const auto& [sql, statement] : statements) {
        sqlite3_stmt* prepared = nullptr;
        // PERSISTENT tells SQLite that the statement will be kept and used many times. A table of
        // the right name with other columns fails at this point, before any event is touched.
        if (sqlite3_prepare_v3(database_, sql, -1, SQLITE_PREPARE_PERSISTENT, &prepared, nullptr) !=
            SQLITE_OK) {
            *error = fmt::format("not an analytics outbox: {}", sqlite3_errmsg(database_));
            // SQLite leaves the pointer null after a failed prepare, and finalizing null does
            // nothing.
            sqlite3_finalize(prepared);
            return false;
        }
        statement->reset(prepared);
    }
    return true;
}

// Call it straight after the failing SQLite call and before any rollback, because the reason is
// looked up from the connection and not passed in.
void SqliteAnalyticsOutbox::ReportFailure(const char* action) const {
    Log::Error(fmt::format("analytics outbox '{}': cannot {}: {}", path_.string(), action,
                           SqliteTables::FailureText(database_)));
}

// Makes a group of writes all or nothing. SQLite has no nested BEGIN, so the autocommit flag,
// which is 0 while a transaction is open, decides whether to join that transaction or to open one
// here.
bool SqliteAnalyticsOutbox::InChange(const std::function<bool()>& writes) {
    // Inside the store's change the change decides; a failure here makes it store nothing.
    if (!sqlite3_get_autocommit(database_)) {
        const bool stored = writes();
        // The check is needed because calling an empty std::function throws.
        if (!stored && onFailure_) {
            onFailure_();
        }
        return stored;
    }
    // IMMEDIATE takes the write lock at once, so a database that another connection is writing to
    // fails here, before `writes` has run.
    if (sqlite3_exec(database_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        ReportFailure("begin a change");
        return false;
    }
    // COMMIT runs only when `writes` returned true. A COMMIT that fails can leave the transaction
    // open, so that case also goes on to the ROLLBACK, without which later calls would take the
    // leftover transaction for the store's own.
    if (writes() && sqlite3_exec(database_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
        return true;
    }
    sqlite3_exec(database_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

// The numbers 1 to 5 must follow the column order in kInsert. The chain ends at the first failing
// bind or step, so one failure gives one report.
bool SqliteAnalyticsOutbox::Insert(const OutboxEvent& event) {
    sqlite3_stmt* statement = insert_.get();
    SqliteStatementScope scope(statement);
    if (SqliteBindText(statement, 1, event.Id) != SQLITE_OK ||
        SqliteBindText(statement, 2, event.Service) != SQLITE_OK ||
        SqliteBindText(statement, 3, event.Name) != SQLITE_OK ||
        SqliteBindText(statement, 4, event.Properties) != SQLITE_OK ||
        SqliteBindText(statement, 5, event.Time) != SQLITE_OK ||
        sqlite3_step(statement) != SQLITE_DONE) {
        ReportFailure(fmt::format("store event '{}'", event.Name).c_str());
        return false;
    }
    return true;
}

// Runs after the insert and in the same change, so the new event is counted too. With a capacity
// of 1000 and 1003 rows, `over` is 3: the three lowest seq values are deleted and 3 is added to
// the dropped total. The new event has the highest seq and so is the last to go.
bool SqliteAnalyticsOutbox::DropBeyondCapacity() {
    const std::int64_t count = SingleInteger(count_.get());
    // Held to what a row count can be, so the largest capacity is no cap rather than -1.
    const auto capacity = static_cast<std::int64_t>(
        std::min<std::uint64_t>(Capacity(), std::numeric_limits<std::int64_t>::max()));
    if (count <= capacity) {
        return true;
    }
    const std::int64_t over = count - capacity;
    // Both statements take the same number as their only parameter, so one loop serves them. If
    // either fails, the false result makes InChange undo both or report to the store.
    for (auto [statement, value] :
         {std::pair{deleteOldest_.get(), over}, std::pair{addDropped_.get(), over}}) {
        SqliteStatementScope scope(statement);
        if (sqlite3_bind_int64(statement, 1, value) != SQLITE_OK ||
            sqlite3_step(statement) != SQLITE_DONE) {
            ReportFailure("drop the oldest events");
            return false;
        }
    }
    // The total is read after the upsert, so it already includes the events dropped just now.
    WarnDropped("'" + path_.string() + "'", static_cast<std::size_t>(over), DroppedCount());
    return true;
}

// The capacity check is skipped when the insert fails. When it is the check that fails, the insert
// does not stay on its own either, as both belong to one change.
bool SqliteAnalyticsOutbox::Append(const OutboxEvent& event) {
    return InChange([&] { return Insert(event) && DropBeyondCapacity(); });
}

std::size_t SqliteAnalyticsOutbox::Count() const {
    return static_cast<std::size_t>(SingleInteger(count_.get()));
}

// Only reads: the rows stay until Remove or RemoveRefused is called with their ids, or until the
// capacity pushes them out.
std::vector<OutboxEvent> SqliteAnalyticsOutbox::Oldest(std::size_t limit) const {
    sqlite3_stmt* statement = oldest_.get();
    SqliteStatementScope scope(statement);
    std::vector<OutboxEvent> events;
    // A negative LIMIT means no limit to SQLite, so a value too large for a signed 64-bit integer
    // reads all rows. A limit of 0 reads none.
    sqlite3_bind_int64(statement, 1, static_cast<sqlite3_int64>(limit));
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
        // Fills the struct by position, so the column order in kOldest must match the member order
        // of OutboxEvent. As all five are strings, a mismatch would still compile and swap the
        // values.
        events.push_back({ColumnText(statement, 0), ColumnText(statement, 1),
                          ColumnText(statement, 2), ColumnText(statement, 3),
                          ColumnText(statement, 4)});
    }
    // The loop ends on any code other than a row, and only SQLITE_DONE means the end was reached.
    // After an error the rows read so far are still returned.
    if (code != SQLITE_DONE) {
        ReportFailure("read the waiting events");
    }
    return events;
}

// An id with no row still ends in SQLITE_DONE and counts as success, so removing an event that the
// capacity has already pushed out does not fail the whole batch.
bool SqliteAnalyticsOutbox::DeleteOne(const std::string& id) {
    sqlite3_stmt* statement = deleteId_.get();
    SqliteStatementScope scope(statement);
    if (SqliteBindText(statement, 1, id) != SQLITE_OK || sqlite3_step(statement) != SQLITE_DONE) {
        ReportFailure("remove sent events");
        return false;
    }
    return true;
}

// The first failed delete ends the loop, and the deletes before it are not kept. An empty list
// succeeds without deleting anything.
bool SqliteAnalyticsOutbox::Remove(const std::vector<std::string>& ids) {
    return InChange([&] {
        for (const std::string& id : ids) {
            if (!DeleteOne(id)) {
                return false;
            }
        }
        return true;
    });
}

std::int64_t SqliteAnalyticsOutbox::DroppedCount() const {
    return SingleInteger(dropped_.get());
}

// The deletes and the new total go into one change, so an event cannot vanish uncounted or be
// counted while it still waits. Three ids add 3 to the total.
bool SqliteAnalyticsOutbox::RemoveRefused(const std::vector<std::string>& ids) {
    return InChange([&] {
        for (const std::string& id : ids) {
            if (!DeleteOne(id)) {
                return false;
            }
        }
        sqlite3_stmt* statement = addRefused_.get();
        SqliteStatementScope scope(statement);
        if (sqlite3_bind_int64(statement, 1, static_cast<sqlite3_int64>(ids.size())) != SQLITE_OK ||
            sqlite3_step(statement) != SQLITE_DONE) {
            ReportFailure("count the refused events");
            return false;
        }
        return true;
    });
}

std::int64_t SqliteAnalyticsOutbox::RefusedCount() const {
    return SingleInteger(refused_.get());
}

}  // namespace engine
