// SqliteStatementScope: leaves a prepared statement ready for its next use, and binds text
// without copying it; shared by the preference store and the analytics outbox, which keep their
// statements prepared on one connection.
#pragma once

#include <sqlite3.h>

#include <string_view>

namespace engine {

// Resets the statement and drops its references to the caller's text when the scope ends.
class SqliteStatementScope {
public:
    explicit SqliteStatementScope(sqlite3_stmt* statement) : statement_(statement) {}
    SqliteStatementScope(const SqliteStatementScope&) = delete;
    SqliteStatementScope& operator=(const SqliteStatementScope&) = delete;
    ~SqliteStatementScope() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }

private:
    sqlite3_stmt* statement_;
};

// Binds `text` as UTF-8 text for as long as the statement's scope lasts; the text must outlive
// the statement's step.
inline int SqliteBindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // A null pointer would bind SQL NULL; an empty view may carry one.
    const char* data = text.data() ? text.data() : "";
    return sqlite3_bind_text64(statement, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

}  // namespace engine
