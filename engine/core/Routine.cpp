/*
 * Pauses coroutines at each co_await and resumes them from the frame loop. An await_transform
 * records in the promise what ends the pause; Step follows the child links to the innermost
 * routine and resumes it once that record is met. Begin must come before Step, since it sets the
 * clock that waits read, and its FrameTime must outlive the routine's run.
 */
#include "engine/core/Routine.h"

namespace engine {
namespace {

// Seconds count as elapsed within this margin, so 18 frames of 1/60 s make 0.3 s.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

Routine::promise_type::SecondsWait Routine::promise_type::await_transform(WaitSeconds w) {
    // A fresh record drops the cancelled flag of an earlier wait.
    wait = Wait{};
    wait.kind = Wait::Kind::Seconds;
    wait.clock = w.clock;
    wait.until = clock->Now(w.clock) + w.seconds;
    wait.token = std::move(w.token);
    return {*this};
}

Routine::promise_type::SimpleWait Routine::promise_type::await_transform(NextFrame) {
    wait = Wait{};
    wait.kind = Wait::Kind::Frame;
    wait.frame = clock->frameCount;
    return {};
}

Routine::promise_type::SimpleWait Routine::promise_type::await_transform(WaitUntil w) {
    wait = Wait{};
    wait.kind = Wait::Kind::Until;
    wait.condition = std::move(w.condition);
    return {};
}

coro::coroutine_handle<> Routine::promise_type::ChildWait::await_suspend(Handle parent) {
    self.wait = Wait{};
    self.wait.kind = Wait::Kind::Child;
    self.child = inner;
    auto& childPromise = inner.promise();
    childPromise.parent = parent;
    childPromise.clock = self.clock;
    // Returning the handle starts the inner routine at once, so its clock must already be set.
    return inner;
}

void Routine::promise_type::ChildWait::await_resume() {
    // Unlinked first, so Step no longer descends into a frame about to be destroyed.
    self.child = {};
    self.wait = Wait{};
    if (inner) {
        RethrowFailure(inner);
    }
}

void Routine::RethrowFailure(Handle h) {
    if (auto failure = std::exchange(h.promise().failure, nullptr)) {
        std::rethrow_exception(failure);
    }
}

bool Routine::WaitIsOver(Wait& wait, const FrameTime& time) {
    switch (wait.kind) {
        case Wait::Kind::None:
            return true;
        case Wait::Kind::Frame:
            // A wait begun in frame 7 ends in frame 8 at the earliest, even if stepped twice in 7.
            return time.frameCount > wait.frame;
        case Wait::Kind::Seconds:
            if (wait.token.IsCancellationRequested()) {
                wait.cancelled = true;
                return true;
            }
            return time.Now(wait.clock) + kTimeEpsilon >= wait.until;
        case Wait::Kind::Until:
            return wait.condition();
        case Wait::Kind::Child:
            return false;
    }
    return true;
}

void Routine::Begin(const FrameTime& time) {
    if (!handle_) {
        return;
    }
    handle_.promise().clock = &time;
    handle_.resume();
    RethrowFailure(handle_);
}

bool Routine::Step(const FrameTime& time) {
    if (Done()) {
        return false;
    }
    Handle leaf = handle_;
    while (leaf.promise().child) {
        leaf = leaf.promise().child;
    }
    if (WaitIsOver(leaf.promise().wait, time)) {
        leaf.resume();
        // An inner failure is rethrown in its parent; only one that nobody caught reaches the
        // outermost promise.
        RethrowFailure(handle_);
    }
    return !handle_.done();
}

}  // namespace engine
