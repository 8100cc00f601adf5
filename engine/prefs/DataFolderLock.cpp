/*
 * Opens the lock file and takes an exclusive flock on it without waiting; the returned object owns
 * the descriptor, and its destructor ends the lock by closing it.
 */
#include "engine/prefs/DataFolderLock.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

std::unique_ptr<DataFolderLock> DataFolderLock::Acquire(const std::filesystem::path& folder,
                                                        std::string* error) {
    const std::filesystem::path file = folder / kFileName;
    // O_CLOEXEC keeps a program started by exec from inheriting the descriptor and holding the
    // lock on; O_NOFOLLOW makes the open fail when the lock file is a symbolic link.
    const int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor < 0) {
        *error = fmt::format("cannot lock the data folder '{}': {}: {}", folder.string(),
                             file.string(), std::strerror(errno));
        return nullptr;
    }
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        // Saved first because close can overwrite errno.
        const int cause = errno;
        ::close(descriptor);
        *error =
            cause == EWOULDBLOCK
                ? fmt::format("Railbox is already running with the data folder {}", folder.string())
                : fmt::format("cannot lock the data folder '{}': {}", folder.string(),
                              std::strerror(cause));
        return nullptr;
    }
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(descriptor));
}

// The file stays on disk: the lock belongs to the open file, not to its name.
DataFolderLock::~DataFolderLock() {
    ::close(descriptor_);
}

}  // namespace engine
