// SqlitePreferenceStore: the preference store kept in one SQLite file, with the analytics outbox
// as a second table of it; each write is on disk when the call returns, so a killed process
// loses nothing it was told was stored.
#pragma once

#include <filesystem>
#include <memory>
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

    // Opens the store in the file at path, creating the file (mode 0600) and its missing
    // folders (mode 0700) when needed. A damaged file is renamed to "<name>.corrupt-<UTC time>"
    // (with its -wal and -shm companions), a warning naming both paths is logged and a fresh
    // store takes its place; with OnDamage::Refuse it is left untouched and the store refused.
    // Returns nullptr, with a message naming the path in *error when error is given, when the
    // store cannot be used.
    static std::unique_ptr<SqlitePreferenceStore> Open(const std::filesystem::path& path,
                                                       std::string* error,
                                                       OnDamage onDamage = OnDamage::MoveAside);

    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;
    ~SqlitePreferenceStore() override;

    const std::filesystem::path& Path() const { return path_; }

    bool HasKey(std::string_view key) const override;
    int GetInt(std::string_view key, int fallback = 0) const override;
    float GetFloat(std::string_view key, float fallback = 0) const override;
    std::string GetString(std::string_view key, std::string_view fallback = "") const override;

    // A write that fails (disk full, file removed) is logged as an error naming the key.
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;

    // A change whose writes failed is rolled back with an error naming the file.
    void WriteTogether(const std::function<void()>& writes) override;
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

    enum class OpenResult { Opened, Damaged, Failed };
    struct Attempt;

    SqlitePreferenceStore(std::filesystem::path path, Database database, Statement select,
                          Statement upsert);

    static Attempt TryOpen(const std::filesystem::path& path);
    // Runs the select for key; the statement is left on the key's row when the result is true.
    bool SelectTyped(std::string_view key, std::string_view type) const;
    template <class BindValue>
    void Write(std::string_view key, std::string_view type, const BindValue& bindValue);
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
    // Shares the connection, so its writes join the store's changes.
    std::unique_ptr<SqliteAnalyticsOutbox> outbox_;
    int changeDepth_ = 0;
    bool changeFailed_ = false;
};

}  // namespace engine
