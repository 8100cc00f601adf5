/*
 * Stores typed preferences in one SQLite table, beside an analytics outbox on the same connection.
 * Open prepares the folder and file, then TryOpen checks the database, creates the table and
 * compiles the two statements used from then on. A damaged file is renamed and replaced by a fresh
 * one, unless the caller asks for refusal. The getters share one select statement and the setters
 * one upsert, so each call must be done with its statement before the next begins. WriteTogether
 * wraps calls in a transaction, which a failed write turns into a rollback.
 */
#include "engine/prefs/SqlitePreferenceStore.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <ctime>
#include <limits>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/SqliteStatementScope.h"

namespace engine {
namespace {

// These names must match the CHECK list in kSchema, or the insert is rejected.
constexpr std::string_view kIntType = "int";
constexpr std::string_view kFloatType = "float";
constexpr std::string_view kStringType = "string";

// The value column has no declared type, so each value keeps the storage class it was bound
// with; the type column says which getter may read it.
constexpr const char* kSchema =
    "PRAGMA synchronous = FULL;"
    "CREATE TABLE IF NOT EXISTS preferences ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL CHECK (type IN ('int', 'float', 'string')),"
    " value"
    ") WITHOUT ROWID;";
// Column 0 is the type and column 1 the value; the getters read them by these positions.
constexpr const char* kSelect = "SELECT type, value FROM preferences WHERE key = ?1";
// A rewrite replaces the type too: after SetInt and then SetFloat on one key, GetInt returns its
// fallback.
constexpr const char* kUpsert =
    "INSERT INTO preferences (key, type, value) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";

// SQLite's own side files, which belong to the database file they sit beside.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

bool IsDamage(int code) {
    // Extended codes carry the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779, and
    // 779 & 0xff is 11, SQLITE_CORRUPT.
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string UtcStamp() {
    std::time_t seconds = std::chrono::system_clock::to_time_t(Platform::UtcNow());
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    // The stamp takes 16 characters and the closing zero. It has no colons or spaces, so it can be
    // part of a file name.
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

bool Exists(const std::filesystem::path& path) {
    std::error_code ec;
    // symlink_status does not follow links, so a link to nothing still counts as existing. So does
    // a path whose status cannot be read, which makes MoveAside choose another name.
    return std::filesystem::symlink_status(path, ec).type() !=
           std::filesystem::file_type::not_found;
}

bool ExistsWithCompanions(const std::string& path) {
    if (Exists(path)) {
        return true;
    }
    // A side file alone also makes the name taken, since a rename would overwrite it.
    for (const char* suffix : kCompanionSuffixes) {
        if (Exists(path + suffix)) {
            return true;
        }
    }
    return false;
}

// Creates the file readable by the user only; SQLite gives its side files the same mode.
bool CreateFileForUser(const std::filesystem::path& path, std::string* reason) {
    // Without O_TRUNC or O_EXCL an existing file keeps its content and mode; 0600 applies to a new
    // one. SQLite reads an empty file as an empty database.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        *reason = std::strerror(errno);
        return false;
    }
    ::close(fd);
    return true;
}

// Renames the file and its side files to a name that no earlier copy has; returns the new name
// of the file, or an empty path with reason set.
std::filesystem::path MoveAside(const std::filesystem::path& path, std::string* reason) {
    const std::string base = path.string() + ".corrupt-" + UtcStamp();
    std::string target = base;
    // The first free name wins: the base name itself, then the base with "-2", "-3" and so on.
    for (int copy = 2; ExistsWithCompanions(target); ++copy) {
        target = base + "-" + std::to_string(copy);
    }
    std::error_code ec;
    std::filesystem::rename(path, target, ec);
    if (ec) {
        *reason = fmt::format("cannot rename it to '{}': {}", target, ec.message());
        return {};
    }
    // The side files move under the same new name, so the copy keeps its log and the fresh
    // database does not find an old one beside it.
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

void SqlitePreferenceStore::DatabaseCloser::operator()(sqlite3* database) const {
    // sqlite3_close refuses while a prepared statement of the connection is not finalized, so
    // statements have to be released before their database.
    sqlite3_close(database);
}

void SqlitePreferenceStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

// The outcome of one TryOpen: `store` is set only with Opened, and `reason` explains the other
// results.
struct SqlitePreferenceStore::Attempt {
    OpenResult result = OpenResult::Failed;
    std::string reason;
    std::unique_ptr<SqlitePreferenceStore> store;
};

SqlitePreferenceStore::SqlitePreferenceStore(std::filesystem::path path, Database database,
                                             Statement select, Statement upsert)
    : path_(std::move(path)),
      database_(std::move(database)),
      select_(std::move(select)),
      upsert_(std::move(upsert)) {}

SqlitePreferenceStore::~SqlitePreferenceStore() = default;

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
    // A bare file name has no parent path, so the current folder is checked instead.
    if (!DataFolder::Create(folder.empty() ? "." : folder, &reason)) {
        return fail(reason);
    }
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        return fail("it is a folder, not a file");
    }
    // Done before SQLite opens the path, because SQLite would create the file with its own default
    // mode.
    if (!CreateFileForUser(path, &reason)) {
        return fail(reason);
    }
    Attempt attempt = TryOpen(path);
    // Only damage leads to a replacement. A locked or read-only file gives Failed and is reported
    // below with the file left in place.
    if (attempt.result == OpenResult::Damaged && onDamage == OnDamage::Refuse) {
        return fail(fmt::format("the file is damaged ({}); it is left as it is", attempt.reason));
    }
    if (attempt.result == OpenResult::Damaged) {
        std::filesystem::path moved = MoveAside(path, &reason);
        if (moved.empty()) {
            return fail(fmt::format("the file is damaged ({}) and {}", attempt.reason, reason));
        }
        Log::Warning(fmt::format(
            "preference store '{}' is damaged ({}); moved it to '{}' and started a fresh store",
            path.string(), attempt.reason, moved.string()));
        if (!CreateFileForUser(path, &reason)) {
            return fail(reason);
        }
        // Tried once more and no further: if the fresh file fails as well, even as damaged, the
        // check below returns the error.
        attempt = TryOpen(path);
    }
    if (attempt.result != OpenResult::Opened) {
        return fail(attempt.reason);
    }
    // The explicit move is needed because `store` is a member of a local, which a return statement
    // does not move by itself.
    return std::move(attempt.store);
}

SqlitePreferenceStore::Attempt SqlitePreferenceStore::TryOpen(const std::filesystem::path& path) {
    sqlite3* raw = nullptr;
    int code =
        sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Owned before the code is checked, since SQLite usually hands out a connection even when
    // opening fails, and it must be closed.
    Database database(raw);
    // The text is copied into the Attempt before the connection closes. `raw` is null when SQLite
    // could not allocate a connection, and the general text for the code is used then.
    auto failure = [&](int failedCode) {
        return Attempt{IsDamage(failedCode) ? OpenResult::Damaged : OpenResult::Failed,
                       raw ? sqlite3_errmsg(raw) : sqlite3_errstr(failedCode), nullptr};
    };
    if (code != SQLITE_OK) {
        return failure(code);
    }
    sqlite3_extended_result_codes(raw, 1);
    // Waits up to 5000 ms for another connection's lock before a call gives SQLITE_BUSY.
    sqlite3_busy_timeout(raw, 5000);
    // SQLite may open a write-protected file read-only although writing was asked for, so success
    // alone does not prove that it can be written.
    if (sqlite3_db_readonly(raw, "main") == 1) {
        return {OpenResult::Failed, "the file is read-only", nullptr};
    }

    auto prepare = [&](const char* sql, Statement& statement) {
        sqlite3_stmt* prepared = nullptr;
        int result =
            sqlite3_prepare_v3(raw, sql, -1, SQLITE_PREPARE_PERSISTENT, &prepared, nullptr);
        // `prepared` stays null when compiling fails, so the reset is harmless and the caller
        // looks only at the code.
        statement.reset(prepared);
        return result;
    };
    {
        // The block finalizes the check before the journal mode changes, which SQLite refuses
        // while another statement is active. Opening reads little of the file, so a file that is
        // no database usually shows itself here.
        Statement check;
        if (code = prepare("PRAGMA quick_check", check); code != SQLITE_OK) {
            return failure(code);
        }
        code = sqlite3_step(check.get());
        if (code != SQLITE_ROW) {
            return failure(code);
        }
        std::string verdict(reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0)));
        // A sound database gives the single row "ok"; otherwise the rows describe problems, and
        // the first becomes the reason.
        if (verdict != "ok") {
            return {OpenResult::Damaged, "integrity check: " + verdict, nullptr};
        }
    }
    {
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
    }
    // Run at each open: synchronous belongs to the connection and is not stored in the file, while
    // IF NOT EXISTS leaves an existing table alone.
    if (code = sqlite3_exec(raw, kSchema, nullptr, nullptr, nullptr); code != SQLITE_OK) {
        return failure(code);
    }
    // Declared after `database`, so on an early return both are finalized before the connection
    // closes.
    Statement select;
    Statement upsert;
    for (auto [sql, statement] : {std::pair{kSelect, &select}, std::pair{kUpsert, &upsert}}) {
        if (code = prepare(sql, *statement); code != SQLITE_OK) {
            // A table of that name with other columns: some other program's file.
            if (code == SQLITE_ERROR) {
                return {OpenResult::Damaged,
                        fmt::format("not a preference store: {}", sqlite3_errmsg(raw)), nullptr};
            }
            return failure(code);
        }
    }
    std::unique_ptr<SqlitePreferenceStore> store(
        new SqlitePreferenceStore(path, std::move(database), std::move(select), std::move(upsert)));
    std::string reason;
    SqlitePreferenceStore* owner = store.get();
    // `raw` stays valid because moving the Database moved only its ownership. The callback lets a
    // failed outbox write undo the preferences of the same change; it holds a plain pointer, so
    // the store must outlive the outbox.
    store->outbox_ = SqliteAnalyticsOutbox::Create(
        raw, path, [owner] { owner->MarkChangeFailed(); }, &reason);
    if (!store->outbox_) {
        return {OpenResult::Damaged, reason, nullptr};
    }
    return {OpenResult::Opened, {}, std::move(store)};
}

void SqlitePreferenceStore::ReportFailure(std::string_view action, std::string_view key) const {
    // sqlite3_errmsg describes the latest call on the connection, so this has to run before any
    // other SQLite call.
    Log::Error(fmt::format("preference store '{}': cannot {} key '{}': {}", path_.string(), action,
                           key, sqlite3_errmsg(database_.get())));
}

// Leaves the statement on the found row for the caller to read column 1. The caller therefore
// holds the scope, which has to last until the value is copied out.
bool SqlitePreferenceStore::SelectTyped(std::string_view key, std::string_view type) const {
    sqlite3_stmt* statement = select_.get();
    if (SqliteBindText(statement, 1, key) != SQLITE_OK) {
        ReportFailure("read", key);
        return false;
    }
    int code = sqlite3_step(statement);
    // No row means the key was never stored, which is normal and not logged.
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
    SqliteStatementScope scope(statement);
    if (SqliteBindText(statement, 1, key) != SQLITE_OK) {
        ReportFailure("read", key);
        return false;
    }
    int code = sqlite3_step(statement);
    if (code != SQLITE_ROW && code != SQLITE_DONE) {
        ReportFailure("read", key);
    }
    // A failed read is logged and then counts as no key. The stored type is not looked at.
    return code == SQLITE_ROW;
}

int SqlitePreferenceStore::GetInt(std::string_view key, int fallback) const {
    sqlite3_stmt* statement = select_.get();
    SqliteStatementScope scope(statement);
    // The type column and the storage class must both agree, so a row labelled "int" that holds
    // text gives the fallback.
    if (!SelectTyped(key, kIntType) || sqlite3_column_type(statement, 1) != SQLITE_INTEGER) {
        return fallback;
    }
    sqlite3_int64 value = sqlite3_column_int64(statement, 1);
    // SQLite integers have 64 bits. A stored 3000000000 is above INT_MAX, 2147483647, and gives
    // the fallback instead of a cut-off number.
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
        // The value column converts nothing, so a whole number stored as an integer is accepted
        // too: 3 reads as 3.0f.
        case SQLITE_INTEGER:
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
    // The length is asked for after the text, so it counts the bytes of that same UTF-8 form.
    // Using it keeps zero bytes inside the string.
    int size = sqlite3_column_bytes(statement, 1);
    return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

template <class BindValue>
void SqlitePreferenceStore::Write(std::string_view key, std::string_view type,
                                  const BindValue& bindValue) {
    sqlite3_stmt* statement = upsert_.get();
    SqliteStatementScope scope(statement);
    // The first failing step ends the chain. Callers get no result: the failure is logged, and
    // MarkChangeFailed passes it to a surrounding WriteTogether. Outside a change the upsert is a
    // transaction of its own.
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

void SqlitePreferenceStore::WriteTogether(const std::function<void()>& writes) {
    // SQLite does not allow BEGIN inside a transaction, so a nested change joins the outer one and
    // is stored or dropped with it.
    if (changeDepth_ > 0) {
        writes();
        return;
    }
    // Immediate: the change reads before it writes, and another connection (the uploader's)
    // must not slip a write in between.
    if (!Execute("BEGIN IMMEDIATE")) {
        Log::Error(
            fmt::format("preference store '{}': cannot begin a change, nothing of it was "
                        "stored: {}",
                        path_.string(), sqlite3_errmsg(database_.get())));
        // `writes` has not run at this point, so its other effects are missing as well.
        return;
    }
    changeDepth_ = 1;
    changeFailed_ = false;
    try {
        writes();
    } catch (...) {
        // The depth is reset before the exception leaves; otherwise the next change would pass for
        // a nested one and run without a transaction.
        changeDepth_ = 0;
        Execute("ROLLBACK");
        throw;
    }
    changeDepth_ = 0;
    // COMMIT is not attempted after a failed write. It can fail itself and leave the transaction
    // open, which is why the rollback below covers both cases.
    if (!changeFailed_ && Execute("COMMIT")) {
        return;
    }
    // Logged before the rollback, whose own result would replace SQLite's message.
    Log::Error(
        fmt::format("preference store '{}': a change failed and none of its writes were "
                    "stored: {}",
                    path_.string(), sqlite3_errmsg(database_.get())));
    Execute("ROLLBACK");
}

void SqlitePreferenceStore::SetInt(std::string_view key, int value) {
    Write(key, kIntType, [value](sqlite3_stmt* statement, int index) {
        return sqlite3_bind_int64(statement, index, value);
    });
}

void SqlitePreferenceStore::SetFloat(std::string_view key, float value) {
    Write(key, kFloatType, [value](sqlite3_stmt* statement, int index) {
        // A double holds each finite float exactly, so the cast back in GetFloat returns the same
        // number.
        return sqlite3_bind_double(statement, index, static_cast<double>(value));
    });
}

void SqlitePreferenceStore::SetString(std::string_view key, std::string_view value) {
    Write(key, kStringType, [value](sqlite3_stmt* statement, int index) {
        return SqliteBindText(statement, index, value);
    });
}

}  // namespace engine
