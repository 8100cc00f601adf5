// SqliteAnalyticsOutbox: the outbox as a table of the preference store's SQLite file, written
// through the store's own connection so that it joins the store's changes.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/analytics/AnalyticsOutbox.h"
#include "engine/prefs/SqliteTables.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteAnalyticsOutbox final : public AnalyticsOutbox {
public:
    // Called when a write inside an open change fails, so the change stores nothing.
    using FailureReport = std::function<void()>;

    // Creates the tables when needed, in the file or, for a look that must change nothing, as
    // empty ones in memory. `database` belongs to the caller and must outlive the outbox; `path`
    // names the file in messages. nullptr, with the reason in *error, when the file holds
    // tables of that name that are not an outbox.
    static std::unique_ptr<SqliteAnalyticsOutbox> Create(sqlite3* database,
                                                         std::filesystem::path path,
                                                         SqliteTables::Where where,
                                                         FailureReport onFailure,
                                                         std::string* error);
    SqliteAnalyticsOutbox(const SqliteAnalyticsOutbox&) = delete;
    SqliteAnalyticsOutbox& operator=(const SqliteAnalyticsOutbox&) = delete;
    ~SqliteAnalyticsOutbox() override;

    bool Append(const OutboxEvent& event) override;
    std::size_t Count() const override;
    std::vector<OutboxEvent> Oldest(std::size_t limit) const override;
    bool Remove(const std::vector<std::string>& ids) override;
    std::int64_t DroppedCount() const override;
    bool RemoveRefused(const std::vector<std::string>& ids) override;
    std::int64_t RefusedCount() const override;

private:
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    SqliteAnalyticsOutbox(sqlite3* database, std::filesystem::path path, FailureReport onFailure);
    bool Prepare(SqliteTables::Where where, std::string* error);
    // Runs `writes` in a change of its own, or in the caller's open one.
    bool InChange(const std::function<bool()>& writes);
    bool Insert(const OutboxEvent& event);
    bool DropBeyondCapacity();
    bool DeleteOne(const std::string& id);
    void ReportFailure(const char* action) const;

    sqlite3* database_;
    std::filesystem::path path_;
    FailureReport onFailure_;
    Statement insert_;
    Statement count_;
    Statement oldest_;
    Statement deleteId_;
    Statement deleteOldest_;
    Statement addDropped_;
    Statement dropped_;
    Statement addRefused_;
    Statement refused_;
};

}  // namespace engine
