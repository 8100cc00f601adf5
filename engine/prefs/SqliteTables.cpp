#include "engine/prefs/SqliteTables.h"

#include <sqlite3.h>

#include <cerrno>

namespace engine {
namespace {

// A query that cannot be prepared or stepped answers false, just as a missing table does.
bool HasTable(sqlite3* database, const char* name) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(database,
                           "SELECT 1 FROM main.sqlite_schema WHERE type = 'table' AND name = ?1",
                           -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return false;
    }
    sqlite3_bind_text(statement, 1, name, -1, SQLITE_STATIC);
    const bool found = sqlite3_step(statement) == SQLITE_ROW;
    sqlite3_finalize(statement);
    return found;
}

}  // namespace

bool SqliteTables::Ensure(sqlite3* database, std::span<const Table> tables, Where where,
                          std::string* error) {
    for (const Table& table : tables) {
        std::string sql;
        if (where == Where::InFile) {
            sql = std::string("CREATE TABLE IF NOT EXISTS main.") + table.Name + " " +
                  table.Definition;
        } else if (!HasTable(database, table.Name)) {
            // SQLite looks up an unqualified name among TEMP tables before the file's, so making
            // one beside a real table would hide its rows. IF NOT EXISTS lets a second Ensure on
            // the same connection pass, since HasTable does not see TEMP tables.
            sql = std::string("CREATE TEMP TABLE IF NOT EXISTS ") + table.Name + " " +
                  table.Definition;
        } else {
            continue;
        }
        if (sqlite3_exec(database, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            *error = std::string("cannot make the table ") + table.Name + ": " +
                     sqlite3_errmsg(database);
            return false;
        }
    }
    return true;
}

std::vector<std::string> SqliteTables::Names(sqlite3* database) {
    std::vector<std::string> names;
    sqlite3_stmt* statement = nullptr;
    // A bare underscore in LIKE matches any character, so it is escaped to leave out only names
    // that really start with "sqlite_".
    if (sqlite3_prepare_v2(database,
                           "SELECT name FROM main.sqlite_schema WHERE type = 'table'"
                           " AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name",
                           -1, &statement, nullptr) == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        }
    }
    sqlite3_finalize(statement);
    return names;
}

std::string SqliteTables::FailureText(sqlite3* database) {
    const int code = sqlite3_extended_errcode(database);
    const int systemError = sqlite3_system_errno(database);
    // The low byte of an extended code is its primary code. The system error is tested too because
    // a full disk or quota can surface as a general I/O error.
    if ((code & 0xff) == SQLITE_FULL || systemError == ENOSPC || systemError == EDQUOT) {
        return "the disk is full";
    }
    return sqlite3_errmsg(database);
}

}  // namespace engine
