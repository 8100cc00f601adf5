// Delegate: a callable that compares equal by target object and operation, so that
// a handler made again from the same object and member function, or from the same free or
// static function, unsubscribes the first. A member function or a plain function is called
// through a stored pointer, so making, copying and calling such a delegate never allocates.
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
        : kind_(Kind::Member),
          target_(const_cast<void*>(static_cast<const void*>(target))),
          thunk_(&CallMember<T>) {
        static_assert(sizeof(method) <= sizeof(Key));
        std::memcpy(key_.data(), &method, sizeof(method));
    }

    // A free or static function; equal to any other delegate of the same function.
    template <PlainFunctionOf<Args...> F>
    Delegate(F&& function) {
        const std::decay_t<F> pointer = function;
        if (pointer) {
            kind_ = Kind::Function;
            thunk_ = &CallFunction<std::decay_t<F>>;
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

    void operator()(Args... args) const {
        if (thunk_) {
            thunk_(*this, std::forward<Args>(args)...);
        } else {
            call_(std::forward<Args>(args)...);
        }
    }
    explicit operator bool() const { return kind_ != Kind::Empty; }

    friend bool operator==(const Delegate& a, const Delegate& b) {
        return a.kind_ == b.kind_ && a.target_ == b.target_ && a.key_ == b.key_;
    }

    const void* Target() const { return target_; }

private:
    // What the key holds, so a function's address never meets a member pointer or an identity.
    enum class Kind : std::uint8_t { Empty, Member, Function, Callable };
    using Key = std::array<std::byte, 2 * sizeof(void*)>;

    // Calls the member function kept in the key on the target.
    template <class T>
    static void CallMember(const Delegate& self, Args... args) {
        void (T::*method)(Args...) = nullptr;
        std::memcpy(&method, self.key_.data(), sizeof(method));
        (static_cast<T*>(self.target_)->*method)(std::forward<Args>(args)...);
    }

    // Calls the function pointer kept in the key.
    template <class Pointer>
    static void CallFunction(const Delegate& self, Args... args) {
        Pointer function = nullptr;
        std::memcpy(&function, self.key_.data(), sizeof(function));
        function(std::forward<Args>(args)...);
    }

    static std::uint64_t NextIdentity() {
        static std::atomic<std::uint64_t> next{1};
        return next++;
    }

    Kind kind_ = Kind::Empty;
    void* target_ = nullptr;
    Key key_{};
    // A member or plain function goes through the thunk; any other callable through call_.
    void (*thunk_)(const Delegate&, Args...) = nullptr;
    std::function<void(Args...)> call_;
};

}  // namespace engine
