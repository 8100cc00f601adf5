// AtomicFile: temporary file, write, fsync, rename, fsync of the folder.
#include "engine/core/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "engine/core/RegularFile.h"

namespace engine {
namespace {

constexpr mode_t kNewFileMode = 0666;
constexpr mode_t kUsualUmask = 022;

std::string Errno(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

bool Fail(std::string* error, const std::filesystem::path& file, const std::string& reason) {
    if (error) {
        *error = file.string() + ": " + reason;
    }
    return false;
}

// The process's umask, read without changing it (umask(2) would, for every thread).
mode_t CurrentUmask() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) == 0) {
            return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
        }
    }
    return kUsualUmask;
}

// The mode the file gets: the old file's, else what a plain create would give.
mode_t ModeFor(const struct stat* old) {
    return old ? (old->st_mode & 07777) : (kNewFileMode & ~CurrentUmask());
}

bool WriteAll(int fd, std::string_view bytes, std::string& reason) {
    while (!bytes.empty()) {
        const ssize_t done = ::write(fd, bytes.data(), bytes.size());
        if (done < 0 && errno == EINTR) {
            continue;
        }
        if (done <= 0) {
            reason = done < 0 ? Errno("cannot be written") : "cannot be written: nothing taken";
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(done));
    }
    return true;
}

// Durability of the rename itself; a folder that cannot be synced still holds the new file.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

bool AtomicFile::Write(const std::filesystem::path& file, std::string_view bytes,
                       std::string* error) {
    struct stat old {};
    const bool exists = ::stat(file.c_str(), &old) == 0;
    // Renaming over a device or a folder would replace it, not write into it.
    if (exists && !S_ISREG(old.st_mode)) {
        return Fail(error, file, "is " + RegularFile::KindOf(old.st_mode) + ", not a regular file");
    }
    const std::filesystem::path folder =
        file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    std::string temporary = (folder / ("." + file.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        return Fail(error, file, Errno("cannot be written"));
    }
    std::string reason;
    bool written = WriteAll(fd, bytes, reason);
    if (written && ::fchmod(fd, ModeFor(exists ? &old : nullptr)) != 0) {
        reason = Errno("cannot be written");
        written = false;
    }
    if (written && ::fsync(fd) != 0) {
        reason = Errno("cannot be flushed to the disk");
        written = false;
    }
    if (::close(fd) != 0 && written) {
        reason = Errno("cannot be written");
        written = false;
    }
    if (written && std::rename(temporary.c_str(), file.c_str()) != 0) {
        reason = Errno("cannot be replaced");
        written = false;
    }
    if (!written) {
        ::unlink(temporary.c_str());
        return Fail(error, file, reason + "; the old file, if any, is kept");
    }
    SyncFolder(folder);
    return true;
}

}  // namespace engine
