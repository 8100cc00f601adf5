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

    void Subscribe(Handler handler) {
        auto next = chain_ ? std::make_shared<Chain>(*chain_) : std::make_shared<Chain>();
        next->push_back(std::move(handler));
        chain_ = std::move(next);
    }

    // Removes the last subscription equal to the handler; an unknown handler changes nothing.
    void Unsubscribe(const Handler& handler) {
        if (!chain_) {
            return;
        }
        auto found = std::find(chain_->rbegin(), chain_->rend(), handler);
        if (found == chain_->rend()) {
            return;
        }
        auto next = std::make_shared<Chain>(*chain_);
        next->erase(next->begin() + (std::distance(found, chain_->rend()) - 1));
        chain_ = next->empty() ? nullptr : std::move(next);
    }

    void Invoke(Args... args) const {
        const std::shared_ptr<const Chain> running = chain_;
        if (!running) {
            return;
        }
        for (const Handler& handler : *running) {
            handler(args...);
        }
    }

    bool HasSubscribers() const { return chain_ != nullptr; }
    std::size_t SubscriberCount() const { return chain_ ? chain_->size() : 0; }
    void Clear() { chain_.reset(); }

private:
    using Chain = std::vector<Handler>;
    std::shared_ptr<const Chain> chain_;
};

}  // namespace engine
