// Finding the data folder from the environment and creating it for the user only.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "engine/prefs/DataFolder.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Sets or clears an environment variable for one scope.
class ScopedEnv {
public:
    // A null value unsets the variable, while an empty string sets it to empty; the tests need
    // both. The name is kept as a bare pointer, so it must outlive this object, as a literal does.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            // Copied into a string because the text getenv points to may change once the variable
            // is set again.
            old_ = old;
        }
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    // A copy would restore the variable a second time, at the wrong moment.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// Keeps the nine permission bits and drops the file type that st_mode also holds. If stat fails,
// the zeroed struct gives 0.
unsigned Mode(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 0777;
}

TEST(DataFolder, ResolvesOverrideThenXdgThenHome) {
    struct Case {
        const char* xdg;
        const char* override;
        const char* expected;
    };
    // A base folder from the environment gets "railbox" added, an override does not. An empty or
    // relative XDG_DATA_HOME counts as unset. The override's ".." is resolved, but its trailing
    // slash stays.
    const Case cases[] = {
        {"/xdg/data", "", "/xdg/data/railbox"},
        {nullptr, "", "/home/ana/.local/share/railbox"},
        {"", "", "/home/ana/.local/share/railbox"},
        {"relative/data", "", "/home/ana/.local/share/railbox"},
        {"/xdg/data", "/srv/railbox-test/", "/srv/railbox-test/"},
        {"/xdg/data", "/srv/a/../b", "/srv/b"},
    };
    ScopedEnv home("HOME", "/home/ana");
    for (const Case& c : cases) {
        // Ends with each round, so no case sees the value of the one before.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(DataFolder::Resolve(c.override), fs::path(c.expected))
            << "XDG_DATA_HOME=" << (c.xdg ? c.xdg : "(unset)") << " override=" << c.override;
    }
}

TEST(DataFolder, RelativeOverrideBecomesAbsolute) {
    fs::path resolved = DataFolder::Resolve("saves");
    EXPECT_TRUE(resolved.is_absolute());
    EXPECT_EQ(resolved, fs::current_path() / "saves");
}

TEST(DataFolder, CreatesMissingFoldersForTheUserOnlyAndKeepsExistingModes) {
    tests::TempFolder root{"prefs"};
    fs::path shared = root.Path() / "shared";
    fs::create_directory(shared);
    // Mode 0750 differs from the 0700 given to new folders, so a change to the existing folder
    // would show.
    fs::permissions(shared, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    fs::path folder = shared / "local" / "railbox";

    std::string error;
    ASSERT_TRUE(DataFolder::Create(folder, &error)) << error;
    EXPECT_TRUE(fs::is_directory(folder));
    // The folder created on the way is as private as the last one.
    EXPECT_EQ(Mode(shared / "local"), 0700u);
    EXPECT_EQ(Mode(folder), 0700u);
    EXPECT_EQ(Mode(shared), 0750u);
    EXPECT_TRUE(DataFolder::Create(folder, &error)) << "an existing folder is fine: " << error;
}

TEST(DataFolder, AFileInTheWayIsNamedInTheMessage) {
    tests::TempFolder root{"prefs"};
    fs::path file = root.Path() / "data";
    std::ofstream(file) << "not a folder";
    std::string error;
    // The file stands where a parent folder is needed. Create must return false and name that
    // file, and leave it as it was.
    EXPECT_FALSE(DataFolder::Create(file / "railbox", &error));
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_TRUE(fs::is_regular_file(file));
}

}  // namespace
}  // namespace engine
