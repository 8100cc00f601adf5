/*
 * Recycles memory blocks for coroutine frames through free lists by size. AllocateFrame puts a
 * header before each frame, and FreeFrame reads it to send the block back to its shelves or the
 * heap. The shelves are deleted by the pool's destructor, or by the last block to return if some
 * are still out. Nothing here locks, so calls must stay on one thread.
 */
#include "engine/core/RoutineFramePool.h"

#include <array>
#include <new>

#include "engine/core/Platform.h"

namespace engine {
namespace {

constexpr std::size_t kClasses = RoutineFramePool::kLargestBlock / RoutineFramePool::kGranule;

}  // namespace

struct RoutineFramePool::Shelves {
    // One list of free blocks a size class, linked through the blocks themselves.
    struct FreeBlock {
        // Overwrites the start of the block, header included, so Take writes a new header on each
        // reuse.
        FreeBlock* next;
    };
    std::array<FreeBlock*, kClasses> free{};
    std::size_t made = 0;
    std::size_t waiting = 0;
    std::size_t out = 0;
    bool poolGone = false;

    void Release(void* block, std::size_t sizeClass) {
        --out;
        if (poolGone) {
            ::operator delete(block);
            // The last block back deletes the shelves; no member may be touched afterwards.
            if (out == 0) {
                delete this;
            }
            return;
        }
        auto* freed = static_cast<FreeBlock*>(block);
        freed->next = free[sizeClass];
        free[sizeClass] = freed;
        ++waiting;
    }
};

// Before every frame: where its block came from. Aligned as the frame after it must be.
struct alignas(std::max_align_t) RoutineFramePool::Header {
    Shelves* shelves;  // null for a block of the heap
    std::size_t sizeClass;
};

RoutineFramePool::RoutineFramePool() : shelves_(new Shelves) {}

RoutineFramePool::~RoutineFramePool() {
    for (Shelves::FreeBlock*& list : shelves_->free) {
        while (list) {
            Shelves::FreeBlock* next = list->next;
            ::operator delete(list);
            list = next;
        }
    }
    if (shelves_->out == 0) {
        delete shelves_;
    } else {
        shelves_->poolGone = true;
    }
}

void* RoutineFramePool::Take(std::size_t size) {
    // Rounds up to whole granules, counted from zero. With a 16-byte header, 48 bytes give class 0
    // (64 bytes) and 49 give class 1 (128 bytes).
    const std::size_t sizeClass = (size + sizeof(Header) - 1) / kGranule;
    void* block = nullptr;
    if (Shelves::FreeBlock* free = shelves_->free[sizeClass]) {
        shelves_->free[sizeClass] = free->next;
        --shelves_->waiting;
        block = free;
    } else {
        block = ::operator new((sizeClass + 1) * kGranule);
        ++shelves_->made;
    }
    ++shelves_->out;
    auto* header = new (block) Header{shelves_, sizeClass};
    return header + 1;
}

void* RoutineFramePool::AllocateFrame(std::size_t size) {
    RoutineFramePool* pool = Platform::RoutineFrames();
    // The limit keeps the class within the array: 4096 bytes with the header gives 63, the last
    // index.
    if (pool && size + sizeof(Header) <= kLargestBlock) {
        return pool->Take(size);
    }
    auto* header = new (::operator new(size + sizeof(Header))) Header{nullptr, 0};
    return header + 1;
}

void RoutineFramePool::FreeFrame(void* frame) noexcept {
    // Undoes the header + 1 of allocation.
    Header* header = static_cast<Header*>(frame) - 1;
    if (header->shelves) {
        header->shelves->Release(header, header->sizeClass);
    } else {
        ::operator delete(header);
    }
}

std::size_t RoutineFramePool::BlocksMade() const {
    return shelves_->made;
}

std::size_t RoutineFramePool::BlocksFree() const {
    return shelves_->waiting;
}

}  // namespace engine
