// AtomicFile: the target holds the old bytes or the new ones, never a part, and a failure says
// why and leaves no temporary file.
#include "engine/core/AtomicFile.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/TempFolder.h"

namespace engine {
namespace {

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int EntriesIn(const std::filesystem::path& folder) {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) {
        ++count;
    }
    return count;
}

TEST(AtomicFile, WritesANewFileAndReplacesAnOldOneKeepingItsMode) {
    tests::TempFolder folder("atomic-file");
    const auto file = folder.Path() / "out.json";
    std::string error;
    ASSERT_TRUE(AtomicFile::Write(file, "first", &error)) << error;
    EXPECT_EQ(Read(file), "first");
    std::filesystem::permissions(file, std::filesystem::perms(0640));
    ASSERT_TRUE(AtomicFile::Write(file, "second", &error)) << error;
    EXPECT_EQ(Read(file), "second");
    EXPECT_EQ(std::filesystem::status(file).permissions(), std::filesystem::perms(0640));
    EXPECT_EQ(EntriesIn(folder.Path()), 1);
}

TEST(AtomicFile, ATargetThatIsNoRegularFileIsRefusedAndLeftAlone) {
    tests::TempFolder folder("atomic-file");
    const auto fifo = folder.Path() / "pipe.png";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        std::filesystem::path file;
        std::string message;
    } cases[] = {
        {"/dev/full", "/dev/full: is a character device, not a regular file"},
        {fifo, fifo.string() + ": is a FIFO, not a regular file"},
        {folder.Path(), folder.Path().string() + ": is a folder, not a regular file"},
        {folder.Path() / "absent" / "out.png",
         (folder.Path() / "absent" / "out.png").string() + ": cannot be written: No such file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.string());
        std::string error;
        EXPECT_FALSE(AtomicFile::Write(c.file, "bytes", &error));
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
    }
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
    EXPECT_EQ(EntriesIn(folder.Path()), 1);
}

// A write the disk refuses part way (here a file size limit, as a full disk would) keeps the
// old file whole. The limit is the process's, so the write runs in a child.
TEST(AtomicFile, AFailedWriteKeepsTheOldFileAndLeavesNoTemporaryOne) {
    tests::TempFolder folder("atomic-file");
    const auto file = folder.Path() / "map.json";
    std::ofstream(file, std::ios::binary) << "old";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::string error;
        const bool written = AtomicFile::Write(file, std::string(100000, 'n'), &error);
        const bool named = error.find(file.string() + ": cannot be written: File too large") == 0;
        ::_exit(!written && named ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(Read(file), "old");
    EXPECT_EQ(EntriesIn(folder.Path()), 1);
}

// A real full disk: a small tmpfs, where one can be mounted (as root), in a mount namespace of
// a child's own so nothing stays mounted whatever happens.
TEST(AtomicFile, AFullDiskIsNamedAndKeepsTheOldFile) {
    constexpr int kSkipped = 77;
    tests::TempFolder folder("atomic-file");
    const auto disk = folder.Path() / "disk";
    std::filesystem::create_directory(disk);
    const auto file = disk / "shot.png";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("railbox-test", disk.c_str(), "tmpfs", 0, "size=64k") != 0) {
            ::_exit(kSkipped);
        }
        std::ofstream(file, std::ios::binary) << "old";
        std::string error;
        const bool written = AtomicFile::Write(file, std::string(1 << 20, 'p'), &error);
        const bool named =
            error.rfind(file.string() + ": cannot be written: No space left on device", 0) == 0;
        ::_exit(!written && named && Read(file) == "old" && EntriesIn(disk) == 1 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == kSkipped) {
        GTEST_SKIP() << "no tmpfs can be mounted here";
    }
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace engine
