// SqliteTables: the tables a store needs, made where the file may change, or shadowed by empty
// in-memory ones where it may not (a reading tool opens the store read-only and must create
// nothing in it); and the words for a failed write, naming a full disk as such.
#pragma once

#include <span>
#include <string>
#include <vector>

struct sqlite3;

namespace engine {

class SqliteTables {
public:
    struct Table {
        const char* Name;
        // What follows "CREATE TABLE name".
        const char* Definition;
    };
    enum class Where { InFile, InMemoryWhenMissing };

    // Makes each missing table, in the file or as an empty TEMP table that the file never sees.
    // False with the reason in *error when one cannot be made.
    static bool Ensure(sqlite3* database, std::span<const Table> tables, Where where,
                       std::string* error);
    // The names of the file's own tables, SQLite's internal ones left out.
    static std::vector<std::string> Names(sqlite3* database);
    // Why the last call on the connection failed: "the disk is full" for a full disk or quota,
    // else SQLite's own message.
    static std::string FailureText(sqlite3* database);
};

}  // namespace engine
