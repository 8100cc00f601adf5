/*
 * Picks the folder for the game's data and, as a separate step, makes it usable. Resolve only
 * computes a path and creates nothing; Create walks that path from the root down, making what is
 * missing and then testing write access. An empty path is how Resolve reports that it found no
 * home folder, and Create turns it into an error message. The two share no state, so Create also
 * accepts a path that did not come from Resolve.
 */
#include "engine/prefs/DataFolder.h"

#include <fmt/format.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

namespace engine {
namespace {

std::filesystem::path HomeFolder() {
    // A HOME that is set but empty counts as unset, since an empty path means "not found" to
    // Resolve.
    if (const char* home = std::getenv("HOME"); home && *home) {
        return home;
    }
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf returns -1 when the system states no limit; 16384 bytes are used then.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry gives return code 0 with `found` null, so both are tested. The
    // strings of `entry` point into `buffer`, and the returned path copies them before it is
    // freed.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && *found->pw_dir) {
        return found->pw_dir;
    }
    return {};
}

bool Fail(std::string* error, std::string message) {
    if (error) {
        *error = std::move(message);
    }
    return false;
}

}  // namespace

std::filesystem::path DataFolder::Resolve(const std::filesystem::path& overrideFolder) {
    std::filesystem::path folder;
    if (!overrideFolder.empty()) {
        folder = overrideFolder;
    } else if (const char* xdg = std::getenv("XDG_DATA_HOME");
               xdg && std::filesystem::path(xdg).is_absolute()) {
        // Relative values are invalid by the XDG rules and are ignored.
        folder = std::filesystem::path(xdg) / AppFolderName;
    } else if (std::filesystem::path home = HomeFolder(); !home.empty()) {
        folder = home / ".local" / "share" / AppFolderName;
    } else {
        return {};
    }
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(folder, ec);
    // If the current folder cannot be read, the path stays as given. Normalising works on the text
    // alone: "/a/./b/../c" becomes "/a/c".
    return (ec ? folder : absolute).lexically_normal();
}

bool DataFolder::Create(const std::filesystem::path& folder, std::string* error) {
    if (folder.empty()) {
        return Fail(error, "no data folder: HOME is not set and the user has no home folder");
    }
    std::error_code ec;
    std::filesystem::path target = std::filesystem::absolute(folder, ec).lexically_normal();
    if (ec) {
        return Fail(error,
                    fmt::format("cannot use data folder '{}': {}", folder.string(), ec.message()));
    }
    std::filesystem::path partial;
    // For "/home/u" the parts are "/", "home" and "u", so `partial` grows from "/" to "/home" to
    // "/home/u", and each parent exists before its child is made.
    for (const std::filesystem::path& part : target) {
        if (part.empty()) {
            continue;  // the trailing separator of "a/b/"
        }
        partial /= part;
        struct stat info {};
        // stat follows links, so a link to a folder is accepted. When stat fails for another
        // reason than a missing folder, mkdir below reports it.
        if (stat(partial.c_str(), &info) == 0) {
            if (!S_ISDIR(info.st_mode)) {
                return Fail(error, fmt::format("cannot create data folder '{}': '{}' is not a "
                                               "folder",
                                               target.string(), partial.string()));
            }
            continue;
        }
        // EEXIST is accepted because another process may create the folder between the stat and
        // this call.
        if (mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
            return Fail(error, fmt::format("cannot create data folder '{}': {}", partial.string(),
                                           std::strerror(errno)));
        }
    }
    // Making a file in a folder needs both write and search permission. This also catches an
    // existing folder that belongs to somebody else.
    if (access(target.c_str(), W_OK | X_OK) != 0) {
        return Fail(error, fmt::format("data folder '{}' is not writable: {}", target.string(),
                                       std::strerror(errno)));
    }
    return true;
}

}  // namespace engine
