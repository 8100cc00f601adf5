// Event: a multicast callback list, called in subscription order.
// Changes during a call take effect from the next call: the running call keeps its chain.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Delegate.h"

namespace engine {

template <class... Args>
class Event {
public:
    using Handler = Delegate<void(Args...)>;

    Event() = default;
    // A copy has a chain of its own with the same handlers.
    Event(const Event& other) { *this = other; }
    Event& operator=(const Event& other) {
        if (this != &other) {
            const std::vector<Handler>* from = other.Current();
            if (from && !from->empty()) {
                Writable(false) = *from;
            } else {
                Clear();
            }
        }
        return *this;
    }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    void Subscribe(Handler handler) { Writable(true).push_back(std::move(handler)); }

    // Removes the last subscription equal to the handler; an unknown handler changes nothing.
    void Unsubscribe(const Handler& handler) {
        const std::vector<Handler>* chain = Current();
        if (!chain) {
            return;
        }
        const auto found = std::find(chain->rbegin(), chain->rend(), handler);
        if (found == chain->rend()) {
            return;
        }
        const auto at = std::distance(found, chain->rend()) - 1;
        std::vector<Handler>& next = Writable(true);
        next.erase(next.begin() + at);
    }

    void Invoke(Args... args) const {
        if (!HasSubscribers()) {
            return;
        }
        // Held, so the chain stays as it is (and alive) whatever the handlers do to the event.
        const std::shared_ptr<const Chain> running = chains_[current_];
        for (const Handler& handler : running->handlers) {
            handler(args...);
        }
    }

    bool HasSubscribers() const { return SubscriberCount() > 0; }
    std::size_t SubscriberCount() const {
        const std::vector<Handler>* chain = Current();
        return chain ? chain->size() : 0;
    }
    // Keeps the chains' storage for the next subscriptions.
    void Clear() {
        if (HasSubscribers()) {
            Writable(false);
        }
    }

private:
    struct Chain {
        std::vector<Handler> handlers;
    };

    const std::vector<Handler>* Current() const {
        return chains_.empty() ? nullptr : &chains_[current_]->handlers;
    }

    // The current chain, ready to change. A chain a running call holds is left to that call:
    // the change goes to a spare chain, copied from it when `keep`, else empty. Spare chains
    // are kept, so once an event has seen its largest chain and its deepest nesting of calls,
    // changing it allocates nothing.
    std::vector<Handler>& Writable(bool keep) {
        if (chains_.empty()) {
            chains_.push_back(std::make_shared<Chain>());
            current_ = 0;
        }
        if (chains_[current_].use_count() == 1) {
            if (!keep) {
                chains_[current_]->handlers.clear();
            }
            return chains_[current_]->handlers;
        }
        const std::size_t held = current_;
        current_ = SpareChain();
        std::vector<Handler>& next = chains_[current_]->handlers;
        if (keep) {
            next = chains_[held]->handlers;
        } else {
            next.clear();
        }
        return next;
    }

    std::size_t SpareChain() {
        for (std::size_t i = 0; i < chains_.size(); ++i) {
            if (i != current_ && chains_[i].use_count() == 1) {
                return i;
            }
        }
        chains_.push_back(std::make_shared<Chain>());
        return chains_.size() - 1;
    }

    std::vector<std::shared_ptr<Chain>> chains_;
    std::size_t current_ = 0;
};

}  // namespace engine
