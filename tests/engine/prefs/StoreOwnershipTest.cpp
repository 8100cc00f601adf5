// One owner per store: another process that opens and closes the store while the game has it
// open, another program's SQLite file, a second game on the folder, reading tools that change
// nothing, a log kept small and a full disk named as such.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/analytics/AnalyticsOutbox.h"
#include "engine/core/Log.h"
#include "engine/prefs/DataFolderLock.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "tests/engine/audio/LogCapture.h"
#include "tests/support/FullDiskVfs.h"
#include "tests/support/TempFolder.h"

extern char** environ;

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file of the folder with its bytes. SQLite's shared-memory index is named but not read:
// a reader may take a read mark in it, which is no change of the store.
std::map<std::string, std::string> Contents(const fs::path& folder) {
    std::map<std::string, std::string> contents;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        contents[name] = name.ends_with("-shm") ? "" : ReadFile(entry.path());
    }
    return contents;
}

// Runs a program to its end; its exit status.
int RunToEnd(std::vector<std::string> arguments) {
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        return -1;
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Another process (the sqlite3 shell, a tool, a second game) that opens the store, reads and
// closes it, as SQLite does it: python's sqlite3 on the system's SQLite.
int OpenAndCloseElsewhere(const fs::path& file) {
    return RunToEnd({"python3", "-c",
                     "import sqlite3, sys\n"
                     "c = sqlite3.connect(sys.argv[1])\n"
                     "c.execute('SELECT count(*) FROM preferences').fetchall()\n"
                     "c.close()\n",
                     file.string()});
}

// What another process reads under `key` from the store's file and its log.
std::string ReadElsewhere(const fs::path& file, const std::string& key) {
    const fs::path out = file.parent_path() / "read.txt";
    RunToEnd({"python3", "-c",
              "import sqlite3, sys\n"
              "c = sqlite3.connect('file:' + sys.argv[1] + '?mode=ro', uri=True)\n"
              "r = c.execute('SELECT value FROM preferences WHERE key = ?', (sys.argv[2],))"
              ".fetchall()\n"
              "open(sys.argv[3], 'w').write(str(r[0][0]) if r else 'none')\n",
              file.string(), key, out.string()});
    return ReadFile(out);
}

void MakeSqliteFile(const fs::path& file, const char* sql) {
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &database), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(database, sql, nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(database);
    sqlite3_close(database);
}

class StoreOwnershipTest : public testing::Test {
protected:
    std::unique_ptr<SqlitePreferenceStore> OpenOrFail() {
        std::string error;
        auto store = SqlitePreferenceStore::Open(file_, &error);
        EXPECT_TRUE(store) << error;
        return store;
    }

    tests::TempFolder folder_{"ownership"};
    fs::path file_ = folder_.Path() / "preferences.db";
};

// The game's second connection (the uploader's) once opened and closed the file by hand, which
// dropped the process's locks: the next process to close the store then folded and deleted the
// log the game still wrote into, and the game's later writes went into a deleted file.
TEST_F(StoreOwnershipTest, AnotherProcessClosingTheStoreLeavesTheGamesLogInPlace) {
    auto game = OpenOrFail();
    auto uploader = OpenOrFail();
    game->SetInt("currency_amount_hard_curr", 100);
    ASSERT_EQ(OpenAndCloseElsewhere(file_), 0);
    EXPECT_TRUE(fs::exists(file_.string() + "-wal")) << "the game's log was deleted under it";
    game->SetInt("currency_amount_hard_curr", 145);
    EXPECT_EQ(ReadElsewhere(file_, "currency_amount_hard_curr"), "145")
        << "a write after the other process's close is lost to everyone else";
}

// Another program's SQLite file where the store should be is named and refused, by the game and
// by the reading tools, and left exactly as it was; a store of ours from before the application
// id is taken and marked.
TEST_F(StoreOwnershipTest, AnotherProgramsSqliteFileIsRefusedNamedAndLeftUntouched) {
    struct Case {
        const char* name;
        const char* sql;
    };
    const Case foreign[] = {
        {"other tables", "CREATE TABLE notes (text); INSERT INTO notes VALUES ('keep me');"},
        {"ours and others",
         "CREATE TABLE preferences (key TEXT PRIMARY KEY, type TEXT, value);"
         "CREATE TABLE notes (text);"},
        {"another application id", "PRAGMA application_id = 1234;"},
    };
    for (const Case& c : foreign) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder_.Path());
        fs::create_directories(folder_.Path());
        MakeSqliteFile(file_, c.sql);
        const auto before = Contents(folder_.Path());
        std::string error;
        EXPECT_FALSE(SqlitePreferenceStore::Open(file_, &error));
        EXPECT_NE(error.find(file_.string()), std::string::npos) << error;
        EXPECT_NE(error.find("another program's SQLite database"), std::string::npos) << error;
        EXPECT_FALSE(SqlitePreferenceStore::OpenReadOnly(file_, &error));
        EXPECT_NE(error.find("another program's"), std::string::npos) << error;
        EXPECT_EQ(Contents(folder_.Path()), before);
    }

    fs::remove_all(folder_.Path());
    fs::create_directories(folder_.Path());
    MakeSqliteFile(file_,
                   "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL "
                   "CHECK (type IN ('int', 'float', 'string')), value) WITHOUT ROWID;"
                   "INSERT INTO preferences VALUES ('actual_level_number', 'int', 9);");
    auto store = OpenOrFail();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("actual_level_number"), 9);
    store.reset();
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &database), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(database, "PRAGMA application_id", -1, &statement, nullptr);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(statement, 0), SqlitePreferenceStore::kApplicationId);
    sqlite3_finalize(statement);
    sqlite3_close(database);
}

// A look at the store (analytics status and export, rules eval --from-player) creates,
// converts, folds or deletes nothing, whatever state the store is in, and reads what it holds.
TEST_F(StoreOwnershipTest, AReadOnlyOpenChangesNothingInAnyStateOfTheStore) {
    struct Case {
        const char* name;
        void (*make)(const fs::path& file, std::unique_ptr<SqlitePreferenceStore>& open);
        int level;
    };
    const Case cases[] = {
        {"a rollback-journal store",
         [](const fs::path& file, std::unique_ptr<SqlitePreferenceStore>&) {
             MakeSqliteFile(file,
                            "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, type TEXT "
                            "NOT NULL, value) WITHOUT ROWID;"
                            "INSERT INTO preferences VALUES ('actual_level_number', 'int', 4);");
         },
         4},
        {"an empty file",
         [](const fs::path& file, std::unique_ptr<SqlitePreferenceStore>&) { std::ofstream{file}; },
         1},
        {"a closed store",
         [](const fs::path& file, std::unique_ptr<SqlitePreferenceStore>&) {
             auto store = SqlitePreferenceStore::Open(file, nullptr);
             store->SetInt("actual_level_number", 6);
         },
         6},
        {"a store the game has open",
         [](const fs::path& file, std::unique_ptr<SqlitePreferenceStore>& open) {
             open = SqlitePreferenceStore::Open(file, nullptr);
             open->SetInt("actual_level_number", 7);
             open->Outbox().Append(OutboxEvent::New("tallyra", "level_start", "{}"));
         },
         7},
        {"a crash's leftover log",
         [](const fs::path& file, std::unique_ptr<SqlitePreferenceStore>&) {
             const int status = RunToEnd(
                 {RAILBOX_PREFERENCE_WRITER, file.string(), "int", "actual_level_number", "8"});
             EXPECT_EQ(status, -1) << "the writer kills itself";
         },
         8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder_.Path());
        fs::create_directories(folder_.Path());
        std::unique_ptr<SqlitePreferenceStore> game;
        c.make(file_, game);
        const auto before = Contents(folder_.Path());
        std::string error;
        {
            auto look = SqlitePreferenceStore::OpenReadOnly(file_, &error);
            ASSERT_TRUE(look) << error;
            EXPECT_EQ(look->GetInt("actual_level_number", 1), c.level);
            EXPECT_EQ(look->Outbox().Count(), game ? 1u : 0u);
            EXPECT_EQ(look->Outbox().DroppedCount(), 0);
            EXPECT_EQ(look->Outbox().RefusedCount(), 0);
        }
        EXPECT_EQ(Contents(folder_.Path()), before);
    }
}

TEST_F(StoreOwnershipTest, ASecondOwnerOfTheFolderIsToldTheGameRunsAndTakesNothing) {
    std::string error;
    auto first = DataFolderLock::Acquire(folder_.Path(), &error);
    ASSERT_TRUE(first) << error;
    const auto before = Contents(folder_.Path());
    EXPECT_FALSE(DataFolderLock::Acquire(folder_.Path(), &error));
    EXPECT_EQ(error, "Railbox is already running with the data folder " + folder_.Path().string());
    EXPECT_EQ(Contents(folder_.Path()), before);
    first.reset();
    EXPECT_TRUE(DataFolderLock::Acquire(folder_.Path(), &error)) << "let go with its owner";
}

// The log was folded back only after about 4 MiB, so a nearly full disk stopped taking writes
// long before the store itself would fill it.
TEST_F(StoreOwnershipTest, TheLogStaysSmallAndACheckpointAtQuitEmptiesIt) {
    auto store = OpenOrFail();
    std::uintmax_t largest = 0;
    for (int i = 0; i < 3000; ++i) {
        store->SetInt("total_online_save", i);
        store->Outbox().Append(OutboxEvent::New("tallyra", "level_start", R"({"level_count":1})"));
        if (i % 25 == 0) {
            largest = std::max(largest, fs::file_size(file_.string() + "-wal"));
        }
    }
    // The folding pages and a few commits' worth, each page with its frame header.
    constexpr std::uintmax_t kFrame = 4096 + 24;
    EXPECT_LE(largest, (SqlitePreferenceStore::kAutoCheckpointPages + 64) * kFrame);
    EXPECT_TRUE(store->Checkpoint(SqlitePreferenceStore::CheckpointMode::Truncate));
    EXPECT_EQ(fs::file_size(file_.string() + "-wal"), 0u);
    EXPECT_EQ(store->GetInt("total_online_save"), 2999);
}

// A write on a full disk says so, and the change that met it stores nothing of itself.
TEST_F(StoreOwnershipTest, AFullDiskIsNamedAndTheChangeStoresNothing) {
    tests::FullDiskVfs disk;
    {
        auto store = OpenOrFail();
        store->SetInt("actual_level_number", 3);
        tests::FullDiskVfs::SetFull(true);
        LogCapture log;
        EXPECT_FALSE(store->WriteTogether("this win", [&] {
            store->SetInt("actual_level_number", 4);
            store->AddToCount("currency_amount_hard_curr", 45);
        }));
        ASSERT_FALSE(log.Lines().empty());
        EXPECT_NE(log.Lines().back().text.find("the disk is full: this win could not be saved"),
                  std::string::npos)
            << log.Lines().back().text;
        tests::FullDiskVfs::SetFull(false);
    }
    auto reopened = OpenOrFail();
    EXPECT_EQ(reopened->GetInt("actual_level_number"), 3);
    EXPECT_FALSE(reopened->HasKey("currency_amount_hard_curr"));
}

}  // namespace
}  // namespace engine
