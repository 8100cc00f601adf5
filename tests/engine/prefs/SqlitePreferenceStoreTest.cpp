// The SQLite preference store on real files: a killed writer, file modes, damaged files and
// places where no store can be made.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "tests/support/TempFolder.h"

// Tests the SQLite store by what it leaves on disk and what it logs. The fixture fixes the UTC
// clock, so the names of files moved aside are known beforehand, and gathers warnings so that
// tests can count them. One test lets a child process write and die without closing the store, and
// a parameterised suite damages a file in three ways and opens it again. The others check file
// modes, repeated damage and places where opening must fail. The clock and the log sink are shared
// by the whole process, so TearDown gives both back.
extern char** environ;

namespace engine {
namespace {

namespace fs = std::filesystem;
using std::chrono::sys_days;

// A file that cannot be opened reads as an empty string, so a missing file shows up only as a
// difference from the expected bytes.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    // The unnamed stream is destroyed at the end of the statement, so the bytes are flushed and
    // the file is closed before the function returns.
    std::ofstream(path, std::ios::binary) << bytes;
}

unsigned Mode(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
    // The mask drops the file type bits and keeps the permissions, so a result can be compared
    // with a value such as 0600.
    return info.st_mode & 0777;
}

// Runs preference_writer with the arguments; it stops by SIGKILL once every write returned.
void RunKilledWriter(const std::vector<std::string>& arguments) {
    // The pointers refer to the macro's text and to the strings in arguments, which must stay
    // unchanged until the child is started.
    std::vector<char*> argv{const_cast<char*>(RAILBOX_PREFERENCE_WRITER)};
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    // posix_spawn finds the end of the argument list by this null pointer.
    argv.push_back(nullptr);
    pid_t child = 0;
    // A failed ASSERT leaves only this helper; the calling test goes on to its own checks.
    ASSERT_EQ(posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // An ordinary exit fails here too, such as status 1 when the writer cannot open its store or 2
    // for wrong arguments.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "preference_writer did not reach its end, status " << status;
}

class SqlitePreferenceStoreTest : public testing::Test {
protected:
    void SetUp() override {
        // This fixed time is repeated in the ".corrupt-" file names the tests expect, so the two
        // must be changed together.
        Platform::InstallUtcClock([] {
            return sys_days{std::chrono::March / 9 / 2024} + std::chrono::hours(17) +
                   std::chrono::minutes(5) + std::chrono::seconds(42);
        });
        // The sink captures this fixture, so it must be removed before the fixture is destroyed.
        Log::SetSink([this](LogLevel level, std::string_view text) {
            if (level == LogLevel::Warning) {
                warnings_.emplace_back(text);
            }
        });
    }
    void TearDown() override {
        Log::SetSink({});
        Platform::InstallUtcClock({});
    }

    // Returns null after recording a failure, so callers that use the store assert it first.
    std::unique_ptr<SqlitePreferenceStore> OpenOrFail(const fs::path& path) {
        std::string error;
        auto store = SqlitePreferenceStore::Open(path, &error);
        EXPECT_TRUE(store) << error;
        return store;
    }

    // folder_ has to come before file_, whose initial value is built from the folder's path.
    tests::TempFolder folder_{"prefs"};
    fs::path file_ = folder_.Path() / "preferences.db";
    std::vector<std::string> warnings_;
};

TEST_F(SqlitePreferenceStoreTest, WritesSurviveAKilledProcess) {
    RunKilledWriter({file_.string(), "int", "actual_level_number", "7", "float", "volume", "0.25",
                     "string", "enter_time", "{\"Year\":2024}"});
    // The second writer opens what the first left behind and replaces one key: the level becomes 8
    // while the volume and the time stay.
    RunKilledWriter({file_.string(), "int", "actual_level_number", "8"});

    auto store = OpenOrFail(file_);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("actual_level_number"), 8);
    EXPECT_EQ(store->GetFloat("volume"), 0.25f);
    EXPECT_EQ(store->GetString("enter_time"), "{\"Year\":2024}");
    // The type is kept across the restart as well.
    EXPECT_EQ(store->GetFloat("actual_level_number", -1), -1);
    EXPECT_FALSE(store->HasKey("sound_status"));
    // A store left open by a killed process is not mistaken for a damaged one, which would have
    // been logged as a warning.
    EXPECT_TRUE(warnings_.empty());
}

TEST_F(SqlitePreferenceStoreTest, MissingFoldersAndFilesAreCreatedForTheUserOnly) {
    fs::path nested = folder_.Path() / "share" / "railbox" / "preferences.db";
    auto store = OpenOrFail(nested);
    ASSERT_TRUE(store);
    // The write, with the store still open, leaves SQLite's write-ahead log beside the database,
    // so the mode of that file can be checked below.
    store->SetInt("level", 2);
    EXPECT_EQ(Mode(folder_.Path() / "share"), 0700u);
    EXPECT_EQ(Mode(nested.parent_path()), 0700u);
    EXPECT_EQ(Mode(nested), 0600u);
    EXPECT_EQ(Mode(nested.string() + "-wal"), 0600u);
}

// One way to damage a store: make leaves the bad file at the given path, and name becomes part of
// the test's name.
struct DamagedFile {
    const char* name;
    void (*make)(const fs::path& file);
};

void WriteGarbage(const fs::path& file) {
    WriteFile(file, std::string(5000, 'x'));
}

void DamageTablePage(const fs::path& file) {
    {
        // The inner scope closes the store before the file is read. SQLite moves its write-ahead
        // log into the database when the last connection closes, so the 50 keys are then in the
        // main file.
        std::string error;
        auto store = SqlitePreferenceStore::Open(file, &error);
        ASSERT_TRUE(store) << error;
        for (int i = 0; i < 50; ++i) {
            store->SetInt("key" + std::to_string(i), i);
        }
    }
    std::string bytes = ReadFile(file);
    ASSERT_GE(bytes.size(), 8192u);
    // With 4096-byte pages this overwrites the start of the second page. The first page, with the
    // database header, stays whole, so the file still looks like a database.
    bytes.replace(4096, 64, std::string(64, '\xff'));
    WriteFile(file, bytes);
}

void MakeForeignDatabase(const fs::path& file) {
    std::string error;
    auto store = SqlitePreferenceStore::Open(file, &error);
    ASSERT_TRUE(store) << error;
    // The store is closed before a second connection drops its table. The result is a sound SQLite
    // file whose table has other columns.
    store.reset();
    // Another program's table under our table's name.
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &database), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(database, "DROP TABLE preferences; CREATE TABLE preferences (k, v);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(database);
}

class DamagedStoreTest : public SqlitePreferenceStoreTest,
                         public testing::WithParamInterface<DamagedFile> {};

TEST_P(DamagedStoreTest, IsMovedAsideAndAFreshStoreTakesItsPlace) {
    GetParam().make(file_);
    const std::string damaged = ReadFile(file_);
    // Some of the makers open a store themselves; only warnings from the opening below should
    // count.
    warnings_.clear();

    auto store = OpenOrFail(file_);
    ASSERT_TRUE(store);
    // DamageTablePage had stored key1, so its absence shows that nothing was carried over from the
    // damaged file.
    EXPECT_FALSE(store->HasKey("key1"));
    store->SetInt("level", 3);
    EXPECT_EQ(store->GetInt("level"), 3);

    fs::path moved = file_.string() + ".corrupt-20240309T170542Z";
    EXPECT_TRUE(ReadFile(moved) == damaged) << "the moved file differs from the damaged one";
    // An ASSERT, because the next lines index the first warning.
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_NE(warnings_[0].find(file_.string()), std::string::npos) << warnings_[0];
    EXPECT_NE(warnings_[0].find(moved.string()), std::string::npos) << warnings_[0];
}

INSTANTIATE_TEST_SUITE_P(SqlitePreferenceStore, DamagedStoreTest,
                         testing::Values(DamagedFile{"NotADatabase", &WriteGarbage},
                                         DamagedFile{"DamagedTablePage", &DamageTablePage},
                                         DamagedFile{"ForeignTableLayout", &MakeForeignDatabase}),
                         [](const testing::TestParamInfo<DamagedFile>& info) {
                             // GoogleTest takes letters, digits and underscores in these names, so
                             // the names in the table have no spaces.
                             return info.param.name;
                         });

TEST_F(SqlitePreferenceStoreTest, DamagedTwiceInOneSecondKeepsBothCopies) {
    WriteFile(file_, "first damaged file");
    // The returned store is not kept, so it is closed again before the next line overwrites the
    // file.
    OpenOrFail(file_);
    WriteFile(file_, "second damaged file");
    OpenOrFail(file_);

    std::string first = file_.string() + ".corrupt-20240309T170542Z";
    EXPECT_EQ(ReadFile(first), "first damaged file");
    // The clock stands still, so both moves ask for the same name; the second gets "-2" instead of
    // replacing the first copy.
    EXPECT_EQ(ReadFile(first + "-2"), "second damaged file");
    EXPECT_EQ(warnings_.size(), 2u);
}

TEST_F(SqlitePreferenceStoreTest, UnusablePlacesAreRefusedWithAMessageNamingThem) {
    WriteFile(folder_.Path() / "plain-file", "a file, not a folder");
    fs::create_directory(folder_.Path() / "a-folder");
    struct Case {
        fs::path store;
        // The path the error message must contain. In the first case it is the plain file standing
        // where a folder is needed, two levels above the store.
        fs::path named;
    };
    const Case cases[] = {
        {folder_.Path() / "plain-file" / "railbox" / "preferences.db",
         folder_.Path() / "plain-file"},
        {folder_.Path() / "a-folder", folder_.Path() / "a-folder"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(SqlitePreferenceStore::Open(c.store, &error)) << c.store;
        EXPECT_NE(error.find(c.named.string()), std::string::npos) << error;
    }
    // The refused opening did not replace or change the file that was in the way.
    EXPECT_EQ(ReadFile(folder_.Path() / "plain-file"), "a file, not a folder");
}

TEST_F(SqlitePreferenceStoreTest, FolderWithoutWritePermissionIsRefused) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "permissions do not bind the superuser";
    }
    fs::path locked = folder_.Path() / "locked";
    fs::create_directory(locked);
    // The folder can be listed and entered, but no file can be created in it.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    std::string error;
    EXPECT_FALSE(SqlitePreferenceStore::Open(locked / "preferences.db", &error));
    EXPECT_NE(error.find(locked.string()), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
