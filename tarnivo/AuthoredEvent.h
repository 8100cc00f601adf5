// AuthoredEvent: an event of a player or a step with two kinds of listeners: authored ones,
// which come with the template and name a target object and an operation, and run-time ones,
// which code adds and removes. Invoking calls the authored listeners in authored order, then
// the run-time ones in the order they were added.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/core/ObjectHandle.h"
#include "tarnivo/AuthoredOperations.h"

namespace tarnivo {

class AuthoredEvent {
public:
    using Listener = engine::Delegate<void()>;

    struct AuthoredListener {
        engine::ObjectHandle target;
        std::string operation;
        AuthoredOperations::Call call;
    };

    // An authored listener; it is skipped once its target object is destroyed. Authored
    // listeners are added while a template is built, never from inside Invoke.
    void AddAuthoredListener(AuthoredListener listener);
    const std::vector<AuthoredListener>& AuthoredListeners() const { return authored_; }

    void AddListener(Listener listener) { runtime_.Subscribe(std::move(listener)); }
    void RemoveListener(const Listener& listener) { runtime_.Unsubscribe(listener); }
    // Removes every run-time listener; the authored ones stay.
    void RemoveAllListeners() { runtime_.Clear(); }
    std::size_t RuntimeListenerCount() const { return runtime_.SubscriberCount(); }

    void Invoke() const;

private:
    std::vector<AuthoredListener> authored_;
    engine::Event<> runtime_;
};

}  // namespace tarnivo
