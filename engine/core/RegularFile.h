// RegularFile: the whole of a regular file, up to a cap. Anything else (a FIFO, a device, a
// folder, a socket) is refused at once, without waiting on it or reading it: the file is opened
// non-blocking and its kind read from the open descriptor, so nothing can swap it in between.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/ReadLimits.h"

namespace engine {

class RegularFile {
public:
    enum class Fault { None, Missing, NotRegular, TooLarge, Unreadable };

    struct Reading {
        std::optional<std::string> Text;
        Fault Why = Fault::None;
        // What went wrong, to follow the file's name: "is a FIFO, not a regular file".
        std::string Reason;

        explicit operator bool() const { return Text.has_value(); }
    };

    static Reading Read(const std::filesystem::path& file, const FileCap& cap);
    // "1 MiB", "512 KiB", "300 bytes".
    static std::string SizeText(std::size_t bytes);
    // What a file of this mode is, for a refusal: "a folder", "a FIFO", a device, a socket.
    static std::string KindOf(unsigned mode);
};

}  // namespace engine
