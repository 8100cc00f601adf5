// FullDiskVfs: SQLite's own file layer with a disk that can be made full. Installed as the
// default, it lets every file through to the real one until SetFull(true); from then on each
// write fails as a full disk's does (SQLITE_FULL, ENOSPC), reads still work. This is the one
// fake of the tests' stores: a real full disk needs a mount no test may make.
#pragma once

namespace tests {

class FullDiskVfs {
public:
    // Registers the layer as SQLite's default for as long as the object lives.
    FullDiskVfs();
    FullDiskVfs(const FullDiskVfs&) = delete;
    FullDiskVfs& operator=(const FullDiskVfs&) = delete;
    ~FullDiskVfs();

    static void SetFull(bool full);
};

}  // namespace tests
