// RoutineScheduler: runs step routines on host objects, once per frame.
// A routine stops when it ends, when it is stopped, or when its host is deactivated or destroyed.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/ObjectHandle.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineFramePool.h"

namespace engine {

class SceneObject;

class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::uint64_t id) : id_(id) {}
    std::uint64_t Id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;

private:
    std::uint64_t id_ = 0;
};

class RoutineScheduler {
public:
    explicit RoutineScheduler(const FrameTime& time) : time_(time) {}

    // Runs the routine at once up to its first wait. An inactive host starts nothing.
    RoutineHandle Start(SceneObject& host, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAllOn(const SceneObject& host);
    // Resumes every routine whose wait is over; routines started meanwhile wait for the next frame.
    void Tick();

    bool IsRunning(RoutineHandle handle) const;
    std::size_t Count() const;
    // The frames of its routines, once the runtime has installed the pool on the platform.
    RoutineFramePool& Frames() { return frames_; }

private:
    struct Entry {
        std::uint64_t id;
        ObjectHandle host;
        Routine routine;
        bool stopped = false;
    };
    void Run(Entry& entry, bool begin);
    void Compact();

    const FrameTime& time_;
    // Before the entries, so their frames go back to it while it is still there.
    RoutineFramePool frames_;
    std::vector<Entry> entries_;
    std::uint64_t nextId_ = 1;
    int ticking_ = 0;
};

}  // namespace engine
