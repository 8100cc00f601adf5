// RegularFile: open without blocking, check the kind on the descriptor, read up to the cap.
#include "engine/core/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace engine {
namespace {

// Bytes asked of each read call. A file of 100 KiB takes at least two reads, and one more that
// returns 0 to mark the end.
constexpr std::size_t kChunk = 64 * 1024;

RegularFile::Reading Refused(RegularFile::Fault why, std::string reason) {
    return {std::nullopt, why, std::move(reason)};
}

// Closes the descriptor however the reading ends.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    // A copy would close the same descriptor a second time, perhaps after its number had been
    // given to another file.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int Get() const { return fd_; }

private:
    int fd_;
};

// For kArt this gives "is larger than the 1 MiB a picture or the list of pictures may be".
std::string TooLarge(const FileCap& cap) {
    return "is larger than the " + RegularFile::SizeText(cap.Bytes) + " " + std::string(cap.What) +
           " may be";
}

}  // namespace

std::string RegularFile::KindOf(unsigned mode) {
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISFIFO(mode)) {
        return "a FIFO";
    }
    if (S_ISCHR(mode)) {
        return "a character device";
    }
    if (S_ISBLK(mode)) {
        return "a block device";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    return "not a plain file";
}

// A unit is used only when it divides the size exactly: 1536 KiB stays "1536 KiB", not 1.5 MiB,
// and 1500 gives "1500 bytes".
std::string RegularFile::SizeText(std::size_t bytes) {
    constexpr std::size_t kKiB = 1024;
    if (bytes >= ReadLimits::kMiB && bytes % ReadLimits::kMiB == 0) {
        return std::to_string(bytes / ReadLimits::kMiB) + " MiB";
    }
    if (bytes >= kKiB && bytes % kKiB == 0) {
        return std::to_string(bytes / kKiB) + " KiB";
    }
    return std::to_string(bytes) + " bytes";
}

RegularFile::Reading RegularFile::Read(const std::filesystem::path& file, const FileCap& cap) {
    // Non-blocking, so a FIFO with no writer opens at once instead of waiting for one.
    const Descriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.Get() < 0) {
        // Copied at once, because later library calls may overwrite errno.
        const int error = errno;
        // ENOTDIR means a parent in the path is not a folder, so nothing exists there either.
        if (error == ENOENT || error == ENOTDIR) {
            return Refused(Fault::Missing, "missing file");
        }
        return Refused(Fault::Unreadable, std::string("cannot be opened: ") + std::strerror(error));
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) {
        return Refused(Fault::Unreadable, std::string("cannot be read: ") + std::strerror(errno));
    }
    if (!S_ISREG(info.st_mode)) {
        return Refused(Fault::NotRegular, "is " + KindOf(info.st_mode) + ", not a regular file");
    }
    if (static_cast<std::uintmax_t>(info.st_size) > cap.Bytes) {
        return Refused(Fault::TooLarge, TooLarge(cap));
    }
    std::string text;
    // Comes after the cap check, so the memory reserved here is bounded by the cap.
    text.reserve(static_cast<std::size_t>(info.st_size));
    char chunk[kChunk];
    // One byte past the cap tells a file that grew since fstat.
    while (text.size() <= cap.Bytes) {
        const ssize_t got = ::read(fd.Get(), chunk, sizeof chunk);
        // A signal interrupted the call before it read anything; the read is simply repeated.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return Refused(Fault::Unreadable,
                           std::string("cannot be read: ") + std::strerror(errno));
        }
        // Success comes only from reaching the end. A file of exactly the cap passes the loop test
        // once more and gets its 0 here.
        if (got == 0) {
            return {std::move(text), Fault::None, {}};
        }
        text.append(chunk, static_cast<std::size_t>(got));
    }
    return Refused(Fault::TooLarge, TooLarge(cap));
}

}  // namespace engine
