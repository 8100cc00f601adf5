// AtomicFile: writes a whole file so that it is either the new text or the old file, never a
// part: the bytes go to a temporary file in the target's folder, are flushed to the disk and
// renamed over the target. A failure (a full disk, a folder we may not write, a target that is
// a device or a folder) leaves the old file and no temporary one, and says why.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class AtomicFile {
public:
    // False with `error` as "FILE: REASON" ("out.png: cannot be written: No space left on
    // device"); the old file, if any, is kept.
    static bool Write(const std::filesystem::path& file, std::string_view bytes,
                      std::string* error);
};

}  // namespace engine
