// Delegate: a callable that compares equal by target object and operation, so that
// a handler made again from the same object and member function, or from the same free or
// static function, unsubscribes the first.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature>
class Delegate;

// A function or a pointer to one (a free or static function), as opposed to an object.
template <class F>
concept PlainFunction = std::is_function_v<std::remove_pointer_t<std::decay_t<F>>>;

template <class F, class... Args>
concept PlainFunctionOf = PlainFunction<F> && std::is_invocable_v<F&, Args...>;

template <class... Args>
class Delegate<void(Args...)> {
public:
    Delegate() = default;

    // A member function of a target object; equal to any other delegate of the same pair.
    template <class T>
    Delegate(T* target, void (T::*method)(Args...))
        : kind_(Kind::Member), target_(target), call_([target, method](Args... args) {
              (target->*method)(std::forward<Args>(args)...);
          }) {
        static_assert(sizeof(method) <= sizeof(Key));
        std::memcpy(key_.data(), &method, sizeof(method));
    }

    // A free or static function; equal to any other delegate of the same function.
    template <PlainFunctionOf<Args...> F>
    Delegate(F&& function) : call_(function) {
        const std::decay_t<F> pointer = function;
        if (pointer) {
            kind_ = Kind::Function;
            static_assert(sizeof(pointer) <= sizeof(Key));
            std::memcpy(key_.data(), &pointer, sizeof(pointer));
        }
    }

    // Any other callable; equal only to its own copies.
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, Delegate> && !PlainFunction<F> &&
             std::is_invocable_v<F&, Args...>) Delegate(F&& callable)
        : call_(std::forward<F>(callable)) {
        if (call_) {
            kind_ = Kind::Callable;
            const std::uint64_t id = NextIdentity();
            std::memcpy(key_.data(), &id, sizeof(id));
        }
    }

    void operator()(Args... args) const { call_(std::forward<Args>(args)...); }
    explicit operator bool() const { return static_cast<bool>(call_); }

    friend bool operator==(const Delegate& a, const Delegate& b) {
        return a.kind_ == b.kind_ && a.target_ == b.target_ && a.key_ == b.key_;
    }

    const void* Target() const { return target_; }

private:
    // What the key holds, so a function's address never meets a member pointer or an identity.
    enum class Kind : std::uint8_t { Empty, Member, Function, Callable };
    using Key = std::array<std::byte, 2 * sizeof(void*)>;

    static std::uint64_t NextIdentity() {
        static std::atomic<std::uint64_t> next{1};
        return next++;
    }

    Kind kind_ = Kind::Empty;
    const void* target_ = nullptr;
    Key key_{};
    std::function<void(Args...)> call_;
};

}  // namespace engine
