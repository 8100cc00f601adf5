/*
 * Keeps the started routines in a vector and drives them: Start runs one to its first wait, and
 * Tick resumes the rest in start order. Stopping only marks an entry; marked entries are erased by
 * Compact once ticking_ is back to zero, since routines can call Start and Stop while the vector
 * is being walked. A routine is moved out of its entry while it runs and moved back afterwards, so
 * a growing vector does not move it mid-run.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

// The handle may name a routine that has already ended, if it never had to wait; IsRunning then
// returns false. An empty handle has id 0, which no entry uses because ids begin at 1.
RoutineHandle RoutineScheduler::Start(SceneObject& host, Routine routine) {
    if (!host.ActiveInHierarchy() || routine.Done()) {
        return {};
    }
    const std::uint64_t id = nextId_++;
    // The entry is listed before the routine runs, so that a Stop or StopAllOn made from inside
    // the routine finds it.
    entries_.push_back(Entry{id, host.Handle(), std::move(routine)});
    // The vector may grow while the routine runs; find the entry again afterwards.
    ++ticking_;
    Routine running = std::move(entries_.back().routine);
    Entry probe{id, host.Handle(), std::move(running)};
    Run(probe, true);
    --ticking_;
    auto it =
        std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    if (it != entries_.end()) {
        it->routine = std::move(probe.routine);
        // A stop made during the run is marked on the entry, and an end or failure on the probe;
        // either one must stop the routine.
        it->stopped = it->stopped || probe.stopped;
    }
    if (ticking_ == 0) {
        Compact();
    }
    return RoutineHandle(id);
}

void RoutineScheduler::Run(Entry& entry, bool begin) {
    try {
        if (begin) {
            entry.routine.Begin(time_);
        } else {
            entry.routine.Step(time_);
        }
    } catch (const std::exception& failure) {
        // A failure is logged and ends this routine alone; the others go on.
        Log::Error(std::string("routine failed: ") + failure.what());
        entry.stopped = true;
    }
    if (entry.routine.Done()) {
        entry.stopped = true;
    }
}

// A routine that stops itself still runs on to its next wait and is not resumed after that.
void RoutineScheduler::Stop(RoutineHandle handle) {
    for (Entry& entry : entries_) {
        if (entry.id == handle.Id()) {
            entry.stopped = true;
        }
    }
    if (ticking_ == 0) {
        Compact();
    }
}

void RoutineScheduler::StopAllOn(const SceneObject& host) {
    const ObjectHandle target = host.Handle();
    for (Entry& entry : entries_) {
        if (entry.host == target) {
            entry.stopped = true;
        }
    }
    if (ticking_ == 0) {
        Compact();
    }
}

void RoutineScheduler::Tick() {
    ++ticking_;
    // With 3 entries at the start, a fourth added by a running routine has index 3 and is not
    // visited in this Tick.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
        if (entries_[i].stopped) {
            continue;
        }
        SceneObject* host = entries_[i].host.Get();
        // An inactive host ends the routine for good; activating the host again does not bring it
        // back.
        if (!host || !host->ActiveInHierarchy()) {
            entries_[i].stopped = true;
            continue;
        }
        // Move the routine out while it runs: starting another routine may grow the vector.
        Entry running{entries_[i].id, entries_[i].host, std::move(entries_[i].routine)};
        Run(running, false);
        entries_[i].routine = std::move(running.routine);
        entries_[i].stopped = entries_[i].stopped || running.stopped;
    }
    --ticking_;
    Compact();
}

// Erasing an entry destroys its suspended coroutine frame, so the locals of a stopped routine live
// until this point, not just until Stop.
void RoutineScheduler::Compact() {
    std::erase_if(entries_, [](const Entry& e) { return e.stopped; });
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [handle](const Entry& e) { return e.id == handle.Id() && !e.stopped; });
}

std::size_t RoutineScheduler::Count() const {
    return std::count_if(entries_.begin(), entries_.end(),
                         [](const Entry& e) { return !e.stopped; });
}

}  // namespace engine
