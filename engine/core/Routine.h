// Routine: a step routine written as a C++20 coroutine and resumed by the RoutineScheduler.
//   co_await WaitSeconds{0.3f};            game seconds
//   co_await WaitSeconds{1, TimeKind::Unscaled};
//   co_await NextFrame{};
//   co_await WaitUntil{[&] { return done; }};
//   bool finished = co_await WaitSeconds{0.3f, token};   false when cancelled
//   co_await OtherRoutine();               runs the inner routine to its end
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/CancellationToken.h"
#include "engine/core/Coroutine.h"
#include "engine/core/FrameTime.h"
#include "engine/core/RoutineFramePool.h"

namespace engine {

struct WaitSeconds {
    float seconds = 0;
    TimeKind clock = TimeKind::Game;
    CancellationToken token{};

    WaitSeconds(float s, TimeKind kind = TimeKind::Game) : seconds(s), clock(kind) {}
    WaitSeconds(float s, CancellationToken t, TimeKind kind = TimeKind::Game)
        : seconds(s), clock(kind), token(std::move(t)) {}
};
struct NextFrame {};
struct WaitUntil {
    std::function<bool()> condition;
};

class Routine {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    // What the innermost suspended routine waits for.
    struct Wait {
        enum class Kind { None, Frame, Seconds, Until, Child } kind = Kind::None;
        std::uint64_t frame = 0;  // the frame in which the wait began
        double until = 0;
        TimeKind clock = TimeKind::Game;
        CancellationToken token{};
        std::function<bool()> condition;
        bool cancelled = false;
    };

    struct promise_type {
        Wait wait;
        Handle child;
        coro::coroutine_handle<> parent;
        std::exception_ptr failure;
        const FrameTime* clock = nullptr;

        // Frames are reused from the routine scheduler's pool (RoutineFramePool).
        static void* operator new(std::size_t size) {
            return RoutineFramePool::AllocateFrame(size);
        }
        static void operator delete(void* frame) noexcept { RoutineFramePool::FreeFrame(frame); }

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct ToParent {
                bool await_ready() noexcept { return false; }
                coro::coroutine_handle<> await_suspend(Handle self) noexcept {
                    auto parent = self.promise().parent;
                    return parent ? parent : coro::noop_coroutine();
                }
                void await_resume() noexcept {}
            };
            return ToParent{};
        }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }

        struct SimpleWait {
            bool await_ready() { return false; }
            void await_suspend(Handle) {}
            void await_resume() {}
        };
        struct SecondsWait {
            promise_type& self;
            bool await_ready() { return false; }
            void await_suspend(Handle) {}
            bool await_resume() { return !self.wait.cancelled; }
        };
        SecondsWait await_transform(WaitSeconds w);
        SimpleWait await_transform(NextFrame);
        SimpleWait await_transform(WaitUntil w);

        // Owns the inner routine's frame while the outer one waits for it.
        struct ChildWait {
            Handle inner;
            promise_type& self;
            ChildWait(Handle h, promise_type& p) : inner(h), self(p) {}
            ChildWait(const ChildWait&) = delete;
            ChildWait& operator=(const ChildWait&) = delete;
            ~ChildWait() {
                if (inner) {
                    inner.destroy();
                }
            }
            bool await_ready() { return !inner || inner.done(); }
            coro::coroutine_handle<> await_suspend(Handle parent);
            void await_resume();
        };
        ChildWait await_transform(Routine inner);
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    bool Done() const { return !handle_ || handle_.done(); }

    // Runs the innermost routine if its wait is over. Returns false once the whole routine ended.
    bool Step(const FrameTime& time);
    // Starts the routine: runs it to its first wait.
    void Begin(const FrameTime& time);

private:
    explicit Routine(Handle h) : handle_(h) {}
    void Reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    static bool WaitIsOver(Wait& wait, const FrameTime& time);
    static void RethrowFailure(Handle h);

    Handle handle_;
};

inline Routine::promise_type::ChildWait Routine::promise_type::await_transform(Routine inner) {
    return ChildWait(std::exchange(inner.handle_, {}), *this);
}

}  // namespace engine
