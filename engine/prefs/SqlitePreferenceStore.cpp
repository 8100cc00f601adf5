/*
 * Stores preferences as typed rows of one SQLite table, read and written through three statements
 * prepared once per connection. Opening runs in stages: Connect obtains a handle, TryOpen checks
 * integrity and ownership before it changes anything in the file, and Open decides whether a
 * damaged file is refused or moved aside. The getters share one select statement, so each must
 * finish with its row before the next read. Failed writes mark the change under way, and the
 * outermost WriteTogether then rolls everything back.
 */
#include "engine/prefs/SqlitePreferenceStore.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/SqliteStatementScope.h"
#include "engine/prefs/SqliteTables.h"

namespace engine {
namespace {

// These names are stored in the type column and compared by the getters, so they must stay equal
// to those in the table's CHECK constraint.
constexpr std::string_view kIntType = "int";
constexpr std::string_view kFloatType = "float";
constexpr std::string_view kStringType = "string";

// The value column has no declared type, so each value keeps the storage class it was bound
// with; the type column says which getter may read it.
constexpr SqliteTables::Table kTables[] = {
    {"preferences",
     "(key TEXT PRIMARY KEY NOT NULL,"
     " type TEXT NOT NULL CHECK (type IN ('int', 'float', 'string')),"
     " value) WITHOUT ROWID"},
};
// The column order matters: SelectTyped reads the type from column 0 and the getters read the
// value from column 1.
constexpr const char* kSelect = "SELECT type, value FROM preferences WHERE key = ?1";
// Type and value are replaced together, so a key may change its type with a later write.
constexpr const char* kUpsert =
    "INSERT INTO preferences (key, type, value) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
// The addition happens in the store: a second writer's own addition is never overwritten.
constexpr const char* kAddToCount = "UPDATE preferences SET value = value + ?2 WHERE key = ?1";
// Durable at each commit; the log folded back and cut back as the store's limits say.
std::string ConnectionSettings() {
    // SQLite keeps these settings per connection and not in the file, so they have to be run again
    // at each read-write opening.
    return fmt::format(
        "PRAGMA synchronous = FULL; PRAGMA wal_autocheckpoint = {}; PRAGMA journal_size_limit = "
        "{};",
        SqlitePreferenceStore::kAutoCheckpointPages, SqlitePreferenceStore::kJournalSizeLimit);
}
// Every table a store of ours holds; a file with others is some other program's.
constexpr std::string_view kOurTables[] = {"preferences", "analytics_outbox",
                                           "analytics_outbox_dropped", "analytics_outbox_refused"};

// SQLite's own side files, which belong to the database file they sit beside.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

// Extended result codes carry the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779, and
// 779 & 0xff is 11, which is SQLITE_CORRUPT.
bool IsDamage(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string UtcStamp() {
    std::time_t seconds = std::chrono::system_clock::to_time_t(Platform::UtcNow());
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    // The text takes 16 characters and a terminator, so it fits. It has no colons or spaces, as it
    // becomes part of a file name.
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// Looks at the link itself, so a dangling symbolic link counts as existing. A path that cannot be
// examined counts as existing too, because only a definite "not found" gives false.
bool Exists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::symlink_status(path, ec).type() !=
           std::filesystem::file_type::not_found;
}

// A name is free only when no side file bears it either; otherwise a moved database would meet a
// log that is not its own.
bool ExistsWithCompanions(const std::string& path) {
    if (Exists(path)) {
        return true;
    }
    for (const char* suffix : kCompanionSuffixes) {
        if (Exists(path + suffix)) {
            return true;
        }
    }
    return false;
}

// Creates the file readable by the user only, when there is none; SQLite gives its side files
// the same mode. An existing file is never opened here: closing a descriptor of a database
// that a connection of this process holds would drop every lock the process has on it, and
// another process's next close would then delete the log the connection still writes into.
bool CreateFileForUser(const std::filesystem::path& path, std::string* reason) {
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        // O_EXCL makes the call stop at an existing file without opening it, so there is no
        // descriptor to close, and the file keeps its mode and contents.
        if (errno == EEXIST) {
            return true;
        }
        *reason = std::strerror(errno);
        return false;
    }
    ::close(fd);
    return true;
}

// SQLite's log and its index: while either exists, a connection may be writing through them.
bool HasLog(const std::filesystem::path& path) {
    return Exists(path.string() + "-wal") || Exists(path.string() + "-shm");
}

// The whole file, for a look at a store that no one writes: read into memory, so that not even
// SQLite's side files are made beside it. Nothing when it cannot be read.
std::optional<std::string> ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        return std::nullopt;
    }
    return bytes;
}

// Who the file belongs to, by its application id and its tables; `reason` says why it is not
// ours.
enum class Owner { Ours, Unmarked, Foreign };
Owner OwnerOf(sqlite3* database, std::string* reason) {
    sqlite3_stmt* statement = nullptr;
    std::int64_t id = 0;
    if (sqlite3_prepare_v2(database, "PRAGMA main.application_id", -1, &statement, nullptr) ==
            SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        id = sqlite3_column_int64(statement, 0);
    }
    sqlite3_finalize(statement);
    if (id == SqlitePreferenceStore::kApplicationId) {
        return Owner::Ours;
    }
    const std::vector<std::string> tables = SqliteTables::Names(database);
    const bool onlyOurs = std::all_of(tables.begin(), tables.end(), [](const std::string& name) {
        return std::find(std::begin(kOurTables), std::end(kOurTables), name) !=
               std::end(kOurTables);
    });
    if (id == 0 && onlyOurs) {
        return Owner::Unmarked;
    }
    *reason = fmt::format("it is another program's SQLite database (application id {}, tables: {})",
                          id, tables.empty() ? "none" : fmt::format("{}", fmt::join(tables, ", ")));
    return Owner::Foreign;
}

// Renames the file and its side files to a name that no earlier copy has; returns the new name
// of the file, or an empty path with reason set.
std::filesystem::path MoveAside(const std::filesystem::path& path, std::string* reason) {
    // The first copy gets the plain stamped name; further copies within the same second get "-2",
    // "-3" and so on.
    const std::string base = path.string() + ".corrupt-" + UtcStamp();
    std::string target = base;
    for (int copy = 2; ExistsWithCompanions(target); ++copy) {
        target = base + "-" + std::to_string(copy);
    }
    std::error_code ec;
    std::filesystem::rename(path, target, ec);
    if (ec) {
        *reason = fmt::format("cannot rename it to '{}': {}", target, ec.message());
        return {};
    }
    // The side files must move too: left behind, they would be taken for those of the fresh
    // database created under the old name. Each keeps its suffix, so the moved database still
    // finds its log.
    for (const char* suffix : kCompanionSuffixes) {
        std::string companion = path.string() + suffix;
        if (!Exists(companion)) {
            continue;
        }
        std::filesystem::rename(companion, target + suffix, ec);
        if (ec) {
            *reason = fmt::format("cannot rename '{}' to '{}': {}", companion, target + suffix,
                                  ec.message());
            return {};
        }
    }
    return target;
}

}  // namespace

// sqlite3_close refuses with SQLITE_BUSY while a statement is still unfinalized, so the statements
// have to be released before the handle.
void SqlitePreferenceStore::DatabaseCloser::operator()(sqlite3* database) const {
    sqlite3_close(database);
}

void SqlitePreferenceStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

// The outcome of one opening stage. The reason is filled in when the result is not Opened; the
// store is set only when TryOpen succeeds, since Connect hands its connection back separately and
// leaves it null.
struct SqlitePreferenceStore::Attempt {
    OpenResult result = OpenResult::Failed;
    std::string reason;
    std::unique_ptr<SqlitePreferenceStore> store;
};

// Takes over a checked connection and its prepared statements; TryOpen attaches the outbox
// afterwards, because the outbox needs the address of the finished object.
SqlitePreferenceStore::SqlitePreferenceStore(std::filesystem::path path, Database database,
                                             Statement select, Statement upsert,
                                             Statement addToCount)
    : path_(std::move(path)),
      database_(std::move(database)),
      select_(std::move(select)),
      upsert_(std::move(upsert)),
      addToCount_(std::move(addToCount)) {}

SqlitePreferenceStore::~SqlitePreferenceStore() = default;

// Makes the folder and the file first, then tries to open it. Only a damaged file gets a second
// attempt, after it has been moved aside; a foreign or unreadable one is reported and stays where
// it is. On failure the result is null, and the error text is written if the caller passed a place
// for it.
std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(
    const std::filesystem::path& path, std::string* error, OnDamage onDamage) {
    auto fail = [&](std::string_view reason) -> std::unique_ptr<SqlitePreferenceStore> {
        if (error) {
            *error = fmt::format("cannot open preference store '{}': {}", path.string(), reason);
        }
        return nullptr;
    };
    std::filesystem::path folder = path.parent_path();
    std::string reason;
    // A bare file name has an empty parent path, which stands for the current folder.
    if (!DataFolder::Create(folder.empty() ? "." : folder, &reason)) {
        return fail(reason);
    }
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        return fail("it is a folder, not a file");
    }
    // This has to come before SQLite opens the path, because SQLite would otherwise create a
    // missing file with its own default mode.
    if (!CreateFileForUser(path, &reason)) {
        return fail(reason);
    }
    Attempt attempt = TryOpen(path, Access::ReadWrite);
    if (attempt.result == OpenResult::Damaged && onDamage == OnDamage::Refuse) {
        return fail(fmt::format("the file is damaged ({}); it is left as it is", attempt.reason));
    }
    if (attempt.result == OpenResult::Damaged) {
        // The failed attempt holds no connection any more: TryOpen closed it on returning, so the
        // file is renamed with no handle of this attempt open.
        std::filesystem::path moved = MoveAside(path, &reason);
        if (moved.empty()) {
            return fail(fmt::format("the file is damaged ({}) and {}", attempt.reason, reason));
        }
        Log::Warning(fmt::format(
            "preference store '{}' is damaged ({}); moved it to '{}' and started a fresh store",
            path.string(), attempt.reason, moved.string()));
        // The old name is free after the move, so the fresh file is again created for the user
        // only before SQLite sees it.
        if (!CreateFileForUser(path, &reason)) {
            return fail(reason);
        }
        attempt = TryOpen(path, Access::ReadWrite);
    }
    if (attempt.result == OpenResult::Foreign) {
        return fail(attempt.reason + "; it is left as it is");
    }
    // Also catches a fresh file that came back as damaged: there is one move at most, never a
    // loop.
    if (attempt.result != OpenResult::Opened) {
        return fail(attempt.reason);
    }
    return std::move(attempt.store);
}

// Creates no folder or file and moves nothing aside: a missing or damaged file ends in null with a
// reason.
std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::OpenReadOnly(
    const std::filesystem::path& path, std::string* error) {
    Attempt attempt = TryOpen(path, Access::ReadOnly);
    if (attempt.result == OpenResult::Opened) {
        return std::move(attempt.store);
    }
    if (error) {
        *error = fmt::format(
            "cannot read preference store '{}': {}; it is left as it is", path.string(),
            attempt.result == OpenResult::Damaged ? "the file is damaged (" + attempt.reason + ")"
                                                  : attempt.reason);
    }
    return nullptr;
}

// Gets a handle in one of three ways: read-write on the file, read-only on the file when a log
// lies beside it, or on a private copy in memory when there is no log. The last way avoids
// creating side files next to a store that is merely being looked at.
SqlitePreferenceStore::Attempt SqlitePreferenceStore::Connect(const std::filesystem::path& path,
                                                              Access access, Database& database) {
    auto failure = [&](int failedCode) {
        sqlite3* raw = database.get();
        // The message is copied into the reason while the handle is still open. Without a handle,
        // as when memory ran out, only the code's general text is left.
        return Attempt{IsDamage(failedCode) ? OpenResult::Damaged : OpenResult::Failed,
                       raw ? sqlite3_errmsg(raw) : sqlite3_errstr(failedCode), nullptr};
    };
    // SQLite usually hands out a handle even when opening fails, so each path below gives it to
    // the owner before looking at the code; otherwise it would leak and its message would be lost.
    sqlite3* raw = nullptr;
    if (access == Access::ReadWrite) {
        const int code = sqlite3_open_v2(path.c_str(), &raw,
                                         SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        database.reset(raw);
        return code == SQLITE_OK ? Attempt{OpenResult::Opened, {}, nullptr} : failure(code);
    }
    if (HasLog(path)) {
        // A writer may be at work: read through its log, never folding it back on closing.
        const int code = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
        database.reset(raw);
        if (code != SQLITE_OK) {
            return failure(code);
        }
        sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        return {OpenResult::Opened, {}, nullptr};
    }
    std::optional<std::string> bytes = ReadWhole(path);
    if (!bytes) {
        return {OpenResult::Failed, std::strerror(errno), nullptr};
    }
    if (HasLog(path)) {
        // The game started while the file was read: read it through its log after all.
        return Connect(path, access, database);
    }
    int code = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE, nullptr);
    database.reset(raw);
    if (code != SQLITE_OK) {
        return failure(code);
    }
    // An empty file is a valid empty database, which the new memory database already is. Going on
    // would ask for an allocation of 0 bytes, for which SQLite returns null, and that would read
    // as out of memory.
    if (bytes->empty()) {
        return {OpenResult::Opened, {}, nullptr};
    }
    // The copy has no log beside it: its header says "rollback journal" so memory can hold it.
    constexpr std::size_t kWriteVersion = 18;
    constexpr std::size_t kReadVersion = 19;
    constexpr char kWalVersion = 2;
    constexpr char kLegacyVersion = 1;
    // The size test lets a file too short to have these header bytes through unchanged, so that
    // SQLite judges it itself.
    for (std::size_t at : {kWriteVersion, kReadVersion}) {
        if (bytes->size() > at && (*bytes)[at] == kWalVersion) {
            (*bytes)[at] = kLegacyVersion;
        }
    }
    // The buffer must come from SQLite's allocator, because FREEONCLOSE makes SQLite free it, also
    // when the call to deserialize fails.
    auto* image = static_cast<unsigned char*>(sqlite3_malloc64(bytes->size()));
    if (!image) {
        return failure(SQLITE_NOMEM);
    }
    std::copy(bytes->begin(), bytes->end(), image);
    code = sqlite3_deserialize(raw, "main", image, static_cast<sqlite3_int64>(bytes->size()),
                               static_cast<sqlite3_int64>(bytes->size()),
                               SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY);
    return code == SQLITE_OK ? Attempt{OpenResult::Opened, {}, nullptr} : failure(code);
}

// Turns a path into a working store or a reason. The order counts: integrity, then ownership, then
// the settings and the mark that write to the file, then tables, statements and outbox. On an
// early return the local statements are released before the database, which is declared first.
SqlitePreferenceStore::Attempt SqlitePreferenceStore::TryOpen(const std::filesystem::path& path,
                                                              Access access) {
    Database database;
    if (Attempt connected = Connect(path, access, database);
        connected.result != OpenResult::Opened) {
        return connected;
    }
    sqlite3* raw = database.get();
    auto failure = [&](int failedCode) {
        return Attempt{IsDamage(failedCode) ? OpenResult::Damaged : OpenResult::Failed,
                       SqliteTables::FailureText(raw), nullptr};
    };
    sqlite3_extended_result_codes(raw, 1);
    // Another connection's lock is waited out for up to 5 seconds before a call gives up with
    // SQLITE_BUSY.
    sqlite3_busy_timeout(raw, 5000);
    // Asked for read-write, SQLite quietly falls back to read-only on a write-protected file, so
    // success in opening does not prove that the store can be written.
    if (access == Access::ReadWrite && sqlite3_db_readonly(raw, "main") == 1) {
        return {OpenResult::Failed, "the file is read-only", nullptr};
    }

    auto prepare = [&](const char* sql, Statement& statement) {
        sqlite3_stmt* prepared = nullptr;
        int result =
            sqlite3_prepare_v3(raw, sql, -1, SQLITE_PREPARE_PERSISTENT, &prepared, nullptr);
        statement.reset(prepared);
        return result;
    };
    int code = SQLITE_OK;
    {
        // The inner block finalizes this statement early: SQLite refuses to switch to WAL while
        // another statement is active, and this one stays on its first row.
        Statement check;
        if (code = prepare("PRAGMA quick_check", check); code != SQLITE_OK) {
            return failure(code);
        }
        code = sqlite3_step(check.get());
        if (code != SQLITE_ROW) {
            return failure(code);
        }
        std::string verdict(reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0)));
        // A sound database gives the single row "ok"; otherwise the first row describes a problem
        // and becomes the reason.
        if (verdict != "ok") {
            return {OpenResult::Damaged, "integrity check: " + verdict, nullptr};
        }
    }
    std::string reason;
    // Ownership is settled before the journal mode and the application id are set, as both would
    // alter another program's file.
    const Owner owner = OwnerOf(raw, &reason);
    if (owner == Owner::Foreign) {
        return {OpenResult::Foreign, reason, nullptr};
    }
    if (access == Access::ReadWrite) {
        Statement journal;
        if (code = prepare("PRAGMA journal_mode = WAL", journal); code != SQLITE_OK) {
            return failure(code);
        }
        if (code = sqlite3_step(journal.get()); code != SQLITE_ROW) {
            return failure(code);
        }
        std::string mode(reinterpret_cast<const char*>(sqlite3_column_text(journal.get(), 0)));
        if (mode != "wal") {
            // Still durable with synchronous=FULL, only slower.
            Log::Warning(fmt::format("preference store '{}' runs in journal mode '{}', not WAL",
                                     path.string(), mode));
        }
        if (code = sqlite3_exec(raw, ConnectionSettings().c_str(), nullptr, nullptr, nullptr);
            code != SQLITE_OK) {
            return failure(code);
        }
        // Once marked, the file is recognised by its id alone at later openings, without a look at
        // its tables.
        if (owner == Owner::Unmarked) {
            const std::string mark = fmt::format("PRAGMA application_id = {}", kApplicationId);
            if (code = sqlite3_exec(raw, mark.c_str(), nullptr, nullptr, nullptr);
                code != SQLITE_OK) {
                return failure(code);
            }
        }
    }
    // A read-only connection cannot create tables in the file, so it asks for a different
    // treatment of missing ones.
    const SqliteTables::Where where = access == Access::ReadWrite
                                          ? SqliteTables::Where::InFile
                                          : SqliteTables::Where::InMemoryWhenMissing;
    if (!SqliteTables::Ensure(raw, kTables, where, &reason)) {
        return {OpenResult::Failed, reason, nullptr};
    }
    Statement select;
    Statement upsert;
    Statement addToCount;
    // Preparing all three here proves that the table has the expected columns, so a mismatch shows
    // at opening and not at the first read or write.
    for (auto [sql, statement] : {std::pair{kSelect, &select}, std::pair{kUpsert, &upsert},
                                  std::pair{kAddToCount, &addToCount}}) {
        if (code = prepare(sql, *statement); code != SQLITE_OK) {
            // A table of that name with other columns: a store of ours that is broken.
            if (code == SQLITE_ERROR) {
                return {OpenResult::Damaged,
                        fmt::format("not a preference store: {}", sqlite3_errmsg(raw)), nullptr};
            }
            return failure(code);
        }
    }
    std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(
        path, std::move(database), std::move(select), std::move(upsert), std::move(addToCount)));
    // The callback keeps a plain pointer to the store. It stays valid when the unique_ptr is moved
    // out to the caller, since the object itself does not move. The handle in raw likewise stays
    // the same after its owner was moved into the store.
    SqlitePreferenceStore* self = store.get();
    store->outbox_ = SqliteAnalyticsOutbox::Create(
        raw, path, where, [self] { self->MarkChangeFailed(); }, &reason);
    if (!store->outbox_) {
        return {OpenResult::Damaged, reason, nullptr};
    }
    return {OpenResult::Opened, {}, std::move(store)};
}

// Walks the table with a statement of its own, because GetFloat and GetString use the shared
// select for each row. Ints are copied straight from the row; floats and strings go through the
// getters, so a NaN stored as NULL arrives as a NaN. If the statement cannot be prepared, nothing
// is copied.
void SqlitePreferenceStore::CopyValuesTo(PreferenceStore& target) const {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(database_.get(), "SELECT key, type, value FROM preferences", -1,
                           &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return;
    }
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
        if (!key || !type) {
            continue;
        }
        const int storage = sqlite3_column_type(statement, 2);
        if (type == kIntType && storage == SQLITE_INTEGER) {
            const sqlite3_int64 value = sqlite3_column_int64(statement, 2);
            if (value >= INT_MIN && value <= INT_MAX) {
                target.SetInt(key, static_cast<int>(value));
            } else {
                // The interface has no setter wider than int, so a count such as 3'000'000'000 is
                // handed over as an addition.
                target.AddToCount(key, value);
            }
        } else if (type == kFloatType) {
            target.SetFloat(key, GetFloat(key));
        } else if (type == kStringType && storage == SQLITE_TEXT) {
            target.SetString(key, GetString(key));
        }
    }
    sqlite3_finalize(statement);
}

// Passive copies what it can without waiting for readers or writers, so true need not mean that
// the whole log was folded back. Truncate waits for them, within the busy timeout, and then cuts
// the log to zero length.
bool SqlitePreferenceStore::Checkpoint(CheckpointMode mode) {
    const int code = sqlite3_wal_checkpoint_v2(
        database_.get(), nullptr,
        mode == CheckpointMode::Truncate ? SQLITE_CHECKPOINT_TRUNCATE : SQLITE_CHECKPOINT_PASSIVE,
        nullptr, nullptr);
    if (code == SQLITE_OK) {
        return true;
    }
    // A reader in the way is no fault: the next checkpoint takes the rest.
    if ((code & 0xff) != SQLITE_BUSY) {
        Log::Warning(fmt::format("preference store '{}': cannot fold the log back: {}",
                                 path_.string(), SqliteTables::FailureText(database_.get())));
    }
    return false;
}

// The reason comes from the connection's last error, so this has to be called before another
// SQLite call replaces it.
void SqlitePreferenceStore::ReportFailure(std::string_view action, std::string_view key) const {
    Log::Error(fmt::format("preference store '{}': cannot {} key '{}': {}", path_.string(), action,
                           key, SqliteTables::FailureText(database_.get())));
}

// On true the shared select is left standing on its row, so the caller can read column 1 and must
// then release the statement. False covers an absent key, another type and a failed read; only the
// last is logged.
bool SqlitePreferenceStore::SelectTyped(std::string_view key, std::string_view type) const {
    sqlite3_stmt* statement = select_.get();
    if (SqliteBindText(statement, 1, key) != SQLITE_OK) {
        ReportFailure("read", key);
        return false;
    }
    int code = sqlite3_step(statement);
    if (code == SQLITE_DONE) {
        return false;
    }
    if (code != SQLITE_ROW) {
        ReportFailure("read", key);
        return false;
    }
    const auto* stored = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    return stored && type == stored;
}

bool SqlitePreferenceStore::HasKey(std::string_view key) const {
    sqlite3_stmt* statement = select_.get();
    // Declared before the first bind, so that it covers the early returns as well; the getters
    // below do the same.
    SqliteStatementScope scope(statement);
    if (SqliteBindText(statement, 1, key) != SQLITE_OK) {
        ReportFailure("read", key);
        return false;
    }
    int code = sqlite3_step(statement);
    if (code != SQLITE_ROW && code != SQLITE_DONE) {
        ReportFailure("read", key);
    }
    // A row of any type counts, which is why SelectTyped is not used here. A failed read is logged
    // and answers false.
    return code == SQLITE_ROW;
}

int SqlitePreferenceStore::GetInt(std::string_view key, int fallback) const {
    sqlite3_stmt* statement = select_.get();
    SqliteStatementScope scope(statement);
    if (!SelectTyped(key, kIntType) || sqlite3_column_type(statement, 1) != SQLITE_INTEGER) {
        return fallback;
    }
    sqlite3_int64 value = sqlite3_column_int64(statement, 1);
    // Counts share the "int" type and may be wider: 3'000'000'000 gives the fallback here but is
    // read in full by GetCount.
    if (value < INT_MIN || value > INT_MAX) {
        return fallback;
    }
    return static_cast<int>(value);
}

float SqlitePreferenceStore::GetFloat(std::string_view key, float fallback) const {
    sqlite3_stmt* statement = select_.get();
    SqliteStatementScope scope(statement);
    if (!SelectTyped(key, kFloatType)) {
        return fallback;
    }
    switch (sqlite3_column_type(statement, 1)) {
        case SQLITE_FLOAT:
        case SQLITE_INTEGER:
            // The value was widened from a float when it was stored, so narrowing it gives back
            // exactly the same number.
            return static_cast<float>(sqlite3_column_double(statement, 1));
        // SQLite stores a NaN as NULL.
        case SQLITE_NULL:
            return std::numeric_limits<float>::quiet_NaN();
        default:
            return fallback;
    }
}

std::string SqlitePreferenceStore::GetString(std::string_view key,
                                             std::string_view fallback) const {
    sqlite3_stmt* statement = select_.get();
    SqliteStatementScope scope(statement);
    if (!SelectTyped(key, kStringType) || sqlite3_column_type(statement, 1) != SQLITE_TEXT) {
        return std::string(fallback);
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
    // The length is asked for after the text, so that it counts the bytes of the UTF-8 form just
    // fetched. Using it, and not a terminator, keeps zero bytes inside the string.
    int size = sqlite3_column_bytes(statement, 1);
    return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

// The one path for setting a value: the caller supplies only how parameter 3 is bound. The chain
// stops at the first step that fails, so the logged error belongs to that step. Outside a change,
// SQLite commits the statement by itself.
template <class BindValue>
void SqlitePreferenceStore::Write(std::string_view key, std::string_view type,
                                  const BindValue& bindValue) {
    sqlite3_stmt* statement = upsert_.get();
    SqliteStatementScope scope(statement);
    if (SqliteBindText(statement, 1, key) != SQLITE_OK ||
        SqliteBindText(statement, 2, type) != SQLITE_OK || bindValue(statement, 3) != SQLITE_OK ||
        sqlite3_step(statement) != SQLITE_DONE) {
        ReportFailure("store", key);
        MarkChangeFailed();
    }
}

bool SqlitePreferenceStore::Execute(const char* sql) {
    return sqlite3_exec(database_.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Opens a transaction, runs the writes and commits unless one of them marked the change as failed.
// An exception rolls back and goes on to the caller. If the transaction cannot begin, the writes
// are never run.
bool SqlitePreferenceStore::WriteTogether(std::string_view what,
                                          const std::function<void()>& writes) {
    // SQLite does not nest BEGIN, so an inner call just joins the transaction. It returns true
    // even after a failed write, which stays in the flag for the outermost call.
    if (changeDepth_ > 0) {
        writes();
        return true;
    }
    // Immediate: the change reads before it writes, and another connection (the uploader's,
    // another process's) must not slip a write in between.
    if (!Execute("BEGIN IMMEDIATE")) {
        Log::Error(fmt::format("preference store '{}': {}: {} could not be saved", path_.string(),
                               SqliteTables::FailureText(database_.get()), what));
        return false;
    }
    changeDepth_ = 1;
    changeFailed_ = false;
    try {
        writes();
    } catch (...) {
        // The depth goes back to 0 before the exception leaves; otherwise the next change would
        // think itself nested and never begin a transaction.
        changeDepth_ = 0;
        Execute("ROLLBACK");
        throw;
    }
    changeDepth_ = 0;
    // COMMIT is not even tried once a write has failed, and its own failure leads to the same
    // rollback.
    if (!changeFailed_ && Execute("COMMIT")) {
        return true;
    }
    // Logged ahead of the ROLLBACK, which would replace the error text on the connection.
    Log::Error(
        fmt::format("preference store '{}': {}: {} could not be saved, none of its writes "
                    "were stored",
                    path_.string(), SqliteTables::FailureText(database_.get()), what));
    // Needed after a failed COMMIT too: on SQLITE_BUSY the transaction stays open, and the next
    // BEGIN would fail.
    Execute("ROLLBACK");
    return false;
}

// Returns the stored integer as it is, with no limit at 0 or at the ceiling; AddToCount applies
// those.
std::int64_t SqlitePreferenceStore::GetCount(std::string_view key, std::int64_t fallback) const {
    sqlite3_stmt* statement = select_.get();
    SqliteStatementScope scope(statement);
    if (!SelectTyped(key, kIntType) || sqlite3_column_type(statement, 1) != SQLITE_INTEGER) {
        return fallback;
    }
    return sqlite3_column_int64(statement, 1);
}

// Reads the count, works out the new value with AddedCount and writes it, all in one change of its
// own or in the one already under way. The result is filled in only after the write went through.
std::optional<std::int64_t> SqlitePreferenceStore::AddToCount(std::string_view key,
                                                              std::int64_t amount,
                                                              std::int64_t absent) {
    std::optional<std::int64_t> result;
    bool clipped = false;
    // Inside one immediate change the read and the addition see no other writer between them.
    const std::string what = fmt::format("the count '{}'", key);
    const bool stored = WriteTogether(what, [&] {
        // A value that is no count (another type, below 0) counts as absent.
        const bool counted = SelectTyped(key, kIntType) &&
                             sqlite3_column_type(select_.get(), 1) == SQLITE_INTEGER &&
                             sqlite3_column_int64(select_.get(), 1) >= 0;
        const std::int64_t current = counted ? sqlite3_column_int64(select_.get(), 1) : absent;
        // Done by hand because no scope guards this read: a select left on its row would keep the
        // read open after the change ends.
        sqlite3_reset(select_.get());
        sqlite3_clear_bindings(select_.get());
        const std::optional<std::int64_t> next = AddedCount(current, amount);
        // Leaving here is no failure: the change commits without a write, and the empty result
        // tells the caller that the amount was refused.
        if (!next) {
            return;
        }
        // With the count 3 below the ceiling and an amount of 10, the gain is 3, so it was
        // clipped. A negative starting value is taken as 0, as AddedCount does; otherwise the gain
        // would look larger than it was.
        clipped = amount > 0 && *next - std::max<std::int64_t>(current, 0) < amount;
        // Without a usable count there is nothing to add to, so the value is written whole, as it
        // also is when the stored one lies above the ceiling.
        if (!counted || current > kCountCeiling) {
            SetCountValue(key, *next);
        } else {
            sqlite3_stmt* statement = addToCount_.get();
            SqliteStatementScope scope(statement);
            if (SqliteBindText(statement, 1, key) != SQLITE_OK ||
                sqlite3_bind_int64(statement, 2, *next - current) != SQLITE_OK ||
                sqlite3_step(statement) != SQLITE_DONE) {
                ReportFailure("add to", key);
                MarkChangeFailed();
                return;
            }
        }
        result = next;
    });
    // Inside an outer change WriteTogether returns true regardless, so the flag has to be checked
    // as well. An earlier failure in that change also gives nothing here, since the outer call
    // will roll this addition back.
    if (!stored || changeFailed_) {
        return std::nullopt;
    }
    if (clipped) {
        WarnCeiling("preference store '" + path_.string() + "'", key, amount);
    }
    return result;
}

// Ints and counts share one type name, so a value set here can be added to by AddToCount.
void SqlitePreferenceStore::SetInt(std::string_view key, int value) {
    SetCountValue(key, value);
}

// Takes the full 64 bits and checks no range; AddToCount passes values already held between 0 and
// the ceiling.
void SqlitePreferenceStore::SetCountValue(std::string_view key, std::int64_t value) {
    Write(key, kIntType, [value](sqlite3_stmt* statement, int index) {
        return sqlite3_bind_int64(statement, index, value);
    });
}

// SQLite has no 4-byte float, so the value is widened to a double, which holds any float exactly.
void SqlitePreferenceStore::SetFloat(std::string_view key, float value) {
    Write(key, kFloatType, [value](sqlite3_stmt* statement, int index) {
        return sqlite3_bind_double(statement, index, static_cast<double>(value));
    });
}

void SqlitePreferenceStore::SetString(std::string_view key, std::string_view value) {
    Write(key, kStringType, [value](sqlite3_stmt* statement, int index) {
        return SqliteBindText(statement, index, value);
    });
}

}  // namespace engine
