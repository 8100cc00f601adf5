/*
 * Wraps SQLite's default file layer in a shim that can make writes fail on demand. Constructing
 * the object registers the shim as default, so files opened through it afterwards pass through
 * Open, which places the real file behind the shim's header and points SQLite at the shared method
 * table. Each method then forwards to the real file, and Write alone first consults the full flag.
 * The flag, the real layer and the tables are shared by the whole process, so one instance at a
 * time may live.
 */
#include "tests/support/FullDiskVfs.h"

#include <sqlite3.h>

#include <atomic>
#include <cerrno>

namespace tests {
namespace {

// Atomic, so it can be flipped while a connection on another thread is writing.
std::atomic<bool> full{false};
sqlite3_vfs* real = nullptr;
sqlite3_vfs shim{};
sqlite3_io_methods methods{};

// The shim's file: its own header, then the real file's state.
struct ShimFile {
    // Must stay first: SQLite hands back a sqlite3_file pointer, which Inner casts to the whole
    // struct.
    sqlite3_file base;
    sqlite3_file* inner;
};

sqlite3_file* Inner(sqlite3_file* file) {
    return reinterpret_cast<ShimFile*>(file)->inner;
}

int Close(sqlite3_file* f) {
    return Inner(f)->pMethods->xClose(Inner(f));
}
int Read(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
    return Inner(f)->pMethods->xRead(Inner(f), data, amount, offset);
}
int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    // Nothing reaches the real file here, not even part of the data, so its earlier content stays
    // intact.
    if (full) {
        errno = ENOSPC;
        return SQLITE_FULL;
    }
    return Inner(f)->pMethods->xWrite(Inner(f), data, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    return Inner(f)->pMethods->xTruncate(Inner(f), size);
}
int Sync(sqlite3_file* f, int flags) {
    return Inner(f)->pMethods->xSync(Inner(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return Inner(f)->pMethods->xFileSize(Inner(f), size);
}
int Lock(sqlite3_file* f, int level) {
    return Inner(f)->pMethods->xLock(Inner(f), level);
}
int Unlock(sqlite3_file* f, int level) {
    return Inner(f)->pMethods->xUnlock(Inner(f), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
    return Inner(f)->pMethods->xCheckReservedLock(Inner(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    return Inner(f)->pMethods->xFileControl(Inner(f), op, arg);
}
int SectorSize(sqlite3_file* f) {
    return Inner(f)->pMethods->xSectorSize(Inner(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
    return Inner(f)->pMethods->xDeviceCharacteristics(Inner(f));
}
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return Inner(f)->pMethods->xShmMap(Inner(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Inner(f)->pMethods->xShmLock(Inner(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
    Inner(f)->pMethods->xShmBarrier(Inner(f));
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    return Inner(f)->pMethods->xShmUnmap(Inner(f), deleteFlag);
}
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    return Inner(f)->pMethods->xFetch(Inner(f), offset, amount, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
    return Inner(f)->pMethods->xUnfetch(Inner(f), offset, page);
}

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* shimFile = reinterpret_cast<ShimFile*>(file);
    // The real file's state begins right after the header, in the extra bytes that szOsFile asks
    // SQLite to allocate.
    shimFile->inner = reinterpret_cast<sqlite3_file*>(shimFile + 1);
    shimFile->base.pMethods = nullptr;
    const int code = real->xOpen(real, name, shimFile->inner, flags, outFlags);
    // Tests the real methods rather than the result code, because SQLite closes even a failed open
    // when pMethods is set, and the real file then needs that close.
    if (shimFile->inner->pMethods) {
        // Every file of the real layer has the version this one copies.
        methods.iVersion = shimFile->inner->pMethods->iVersion;
        shimFile->base.pMethods = &methods;
    }
    return code;
}

}  // namespace

FullDiskVfs::FullDiskVfs() {
    real = sqlite3_vfs_find(nullptr);
    // Version 3 covers Fetch and Unfetch; Open lowers it if the real files offer less, so SQLite
    // won't call methods they lack.
    methods = {3,
               Close,
               Read,
               Write,
               Truncate,
               Sync,
               FileSize,
               Lock,
               Unlock,
               CheckReservedLock,
               FileControl,
               SectorSize,
               DeviceCharacteristics,
               ShmMap,
               ShmLock,
               ShmBarrier,
               ShmUnmap,
               Fetch,
               Unfetch};
    shim = *real;
    shim.zName = "railbox-full-disk";
    // With 8-byte pointers the header takes 16 bytes, so a real size of 120 would give 136.
    shim.szOsFile = static_cast<int>(sizeof(ShimFile)) + real->szOsFile;
    shim.xOpen = Open;
    sqlite3_vfs_register(&shim, 1);
}

FullDiskVfs::~FullDiskVfs() {
    // The flag outlives the object, so it is cleared for the next one.
    full = false;
    sqlite3_vfs_unregister(&shim);
    // Registering again makes the real layer the default explicitly, instead of leaving SQLite to
    // choose one.
    sqlite3_vfs_register(real, 1);
}

void FullDiskVfs::SetFull(bool isFull) {
    full = isFull;
}

}  // namespace tests
