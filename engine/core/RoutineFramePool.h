// RoutineFramePool: the memory of the routines' coroutine frames, kept by the routine scheduler
// and reused, so a routine started in steady play allocates nothing. A frame's size is known
// only to the compiler, so blocks come in size classes; a frame larger than the largest class,
// or made while no pool is installed on the platform, comes from the heap. Every block remembers
// where it came from, so it goes back there even after its pool is gone. One thread, the game's.
#pragma once

#include <cstddef>

namespace engine {

class RoutineFramePool {
public:
    // Blocks are multiples of kGranule bytes, up to kLargestBlock.
    static constexpr std::size_t kGranule = 64;
    static constexpr std::size_t kLargestBlock = 4096;

    RoutineFramePool();
    // Frames still out when the pool goes are given back to the heap as they are freed.
    ~RoutineFramePool();
    RoutineFramePool(const RoutineFramePool&) = delete;
    RoutineFramePool& operator=(const RoutineFramePool&) = delete;

    // What a routine's promise allocates its frame with: from the platform's installed pool, or
    // the heap while none is.
    static void* AllocateFrame(std::size_t size);
    static void FreeFrame(void* frame) noexcept;

    // Blocks made so far and blocks waiting for reuse, for tests and benchmarks.
    std::size_t BlocksMade() const;
    std::size_t BlocksFree() const;

private:
    struct Shelves;
    struct Header;

    void* Take(std::size_t size);

    // Apart from the pool, so blocks still out when the pool goes can find out it is gone.
    Shelves* shelves_;
};

}  // namespace engine
