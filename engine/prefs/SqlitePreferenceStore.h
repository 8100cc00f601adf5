// SqlitePreferenceStore: the preference store kept in one SQLite file, with the analytics outbox
// as a second table of it; each write is on disk when the call returns, so a killed process
// loses nothing it was told was stored. The file carries our application id, so another
// program's SQLite file is never taken for a store. Its write-ahead log is folded back often and
// kept small, so a nearly full disk still takes the next writes.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/analytics/SqliteAnalyticsOutbox.h"
#include "engine/prefs/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqlitePreferenceStore final : public PreferenceStore {
public:
    // What Open does with a file that is not a database, or is a damaged one: the game moves
    // it aside and plays on a fresh store; a tool that only looks leaves it as it is.
    enum class OnDamage { MoveAside, Refuse };

    // Write-ahead log pages (1 MiB) after which a commit folds the log back into the file, and
    // the size the log is cut back to after a fold when a large change grew it past that: the
    // log stays near 1 MiB instead of SQLite's 4 MiB, and is emptied on going to the background
    // and at quit. Fewer pages cost each durable write more than a tenth (the fold writes and
    // syncs the file); the limit lies above the pages so that a log of the usual size is
    // written over in place rather than cut and grown again at each fold.
    static constexpr int kAutoCheckpointPages = 256;
    static constexpr int kJournalSizeLimit = 2 * 1024 * 1024;
    // "RBOX": what PRAGMA application_id says in every store of ours.
    static constexpr int kApplicationId = 0x52424F58;

    // Opens the store in the file at path, creating the file (mode 0600) and its missing
    // folders (mode 0700) when needed. An existing file is opened by SQLite alone: the file of a
    // store open elsewhere in the process is never opened or closed by other means, which would
    // drop the process's locks on it. A damaged file is renamed to "<name>.corrupt-<UTC time>"
    // (with its -wal and -shm companions), a warning naming both paths is logged and a fresh
    // store takes its place; with OnDamage::Refuse it is left untouched and the store refused.
    // Another program's SQLite file (neither our application id nor only our tables) is
    // refused and left untouched. Returns nullptr, with a message naming the path in *error
    // when error is given, when the store cannot be used.
    static std::unique_ptr<SqlitePreferenceStore> Open(const std::filesystem::path& path,
                                                       std::string* error,
                                                       OnDamage onDamage = OnDamage::MoveAside);
    // Opens an existing store to read it, while the game may be running on it: nothing in its
    // folder is created, converted, folded back or deleted, and a read-only folder will do.
    // Tables it lacks read as empty. Every write fails.
    static std::unique_ptr<SqlitePreferenceStore> OpenReadOnly(const std::filesystem::path& path,
                                                               std::string* error);

    // Folds the write-ahead log back into the file: Passive takes what no reader holds and never
    // waits (going to the background), Truncate waits for readers and empties the log (quitting).
    enum class CheckpointMode { Passive, Truncate };
    bool Checkpoint(CheckpointMode mode);
    // Writes every value of the store into `target`, each under its own type.
    void CopyValuesTo(PreferenceStore& target) const;

    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;
    ~SqlitePreferenceStore() override;

    const std::filesystem::path& Path() const { return path_; }

    bool HasKey(std::string_view key) const override;
    int GetInt(std::string_view key, int fallback = 0) const override;
    float GetFloat(std::string_view key, float fallback = 0) const override;
    std::string GetString(std::string_view key, std::string_view fallback = "") const override;
    std::int64_t GetCount(std::string_view key, std::int64_t fallback = 0) const override;

    // A write that fails (disk full, file removed) is logged as an error naming the key.
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;

    std::optional<std::int64_t> AddToCount(std::string_view key, std::int64_t amount,
                                           std::int64_t absent = 0) override;

    // A change whose writes failed is rolled back with an error naming the file.
    using PreferenceStore::WriteTogether;
    bool WriteTogether(std::string_view what, const std::function<void()>& writes) override;
    AnalyticsOutbox& Outbox() override { return *outbox_; }

private:
    struct DatabaseCloser {
        void operator()(sqlite3* database) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    enum class OpenResult { Opened, Damaged, Foreign, Failed };
    enum class Access { ReadWrite, ReadOnly };
    struct Attempt;

    SqlitePreferenceStore(std::filesystem::path path, Database database, Statement select,
                          Statement upsert, Statement addToCount);

    static Attempt TryOpen(const std::filesystem::path& path, Access access);
    static Attempt Connect(const std::filesystem::path& path, Access access, Database& database);
    // Runs the select for key; the statement is left on the key's row when the result is true.
    bool SelectTyped(std::string_view key, std::string_view type) const;
    template <class BindValue>
    void Write(std::string_view key, std::string_view type, const BindValue& bindValue);
    void SetCountValue(std::string_view key, std::int64_t value);
    void ReportFailure(std::string_view action, std::string_view key) const;
    bool Execute(const char* sql);
    void MarkChangeFailed() {
        if (changeDepth_ > 0) {
            changeFailed_ = true;
        }
    }

    std::filesystem::path path_;
    // Declared before the statements: they are finalized before the database closes.
    Database database_;
    Statement select_;
    Statement upsert_;
    Statement addToCount_;
    // Shares the connection, so its writes join the store's changes.
    std::unique_ptr<SqliteAnalyticsOutbox> outbox_;
    int changeDepth_ = 0;
    bool changeFailed_ = false;
};

}  // namespace engine
