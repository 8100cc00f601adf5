// Delegate: a callable that compares equal by target object and operation, so that
// a handler made again from the same object and member function unsubscribes the first.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <utility>

namespace engine {

template <class Signature>
class Delegate;

template <class... Args>
class Delegate<void(Args...)> {
public:
    Delegate() = default;

    // A member function of a target object; equal to any other delegate of the same pair.
    template <class T>
    Delegate(T* target, void (T::*method)(Args...))
        : target_(target), call_([target, method](Args... args) {
              (target->*method)(std::forward<Args>(args)...);
          }) {
        static_assert(sizeof(method) <= sizeof(MethodKey));
        std::memcpy(method_.data(), &method, sizeof(method));
    }

    // Any other callable; equal only to its own copies.
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, Delegate> && std::is_invocable_v<F&, Args...>)
        Delegate(F&& callable)
        : call_(std::forward<F>(callable)) {
        if (call_) {
            const std::uint64_t id = NextIdentity();
            std::memcpy(method_.data(), &id, sizeof(id));
        }
    }

    void operator()(Args... args) const { call_(std::forward<Args>(args)...); }
    explicit operator bool() const { return static_cast<bool>(call_); }

    friend bool operator==(const Delegate& a, const Delegate& b) {
        return a.target_ == b.target_ && a.method_ == b.method_;
    }

    const void* Target() const { return target_; }

private:
    using MethodKey = std::array<std::byte, 2 * sizeof(void*)>;

    static std::uint64_t NextIdentity() {
        static std::atomic<std::uint64_t> next{1};
        return next++;
    }

    const void* target_ = nullptr;
    MethodKey method_{};
    std::function<void(Args...)> call_;
};

}  // namespace engine
