// DataFolderLock: the one game that owns a data folder. An flock on a lock file beside the store,
// held for the whole run and let go by the kernel when the process ends however it ends, so a
// second game on the same folder stops before it writes anything and a crash leaves no stale
// lock. The reading tools take no lock: they only read, while the game runs too.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class DataFolderLock {
public:
    static constexpr const char* kFileName = "preferences.db.lock";

    // Locks `folder` (which exists), creating its lock file (mode 0600) when needed. nullptr,
    // with *error set, when another process holds it ("Railbox is already running with the data
    // folder DIR") or the lock cannot be taken.
    static std::unique_ptr<DataFolderLock> Acquire(const std::filesystem::path& folder,
                                                   std::string* error);
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

private:
    explicit DataFolderLock(int descriptor) : descriptor_(descriptor) {}

    int descriptor_;
};

}  // namespace engine
