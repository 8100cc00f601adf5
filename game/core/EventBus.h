// IEvent, IPublisher, ISubscriber, IEventBus and EventBus: typed notifications between
// parts that hold no references to each other. Each event type has one ordered, immutable
// handler chain; subscribing and unsubscribing store a new chain under a lock, and a
// publish runs the chain that was stored when it began.
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <typeindex>
#include <vector>

#include "engine/core/Delegate.h"
#include "game/core/IService.h"

namespace game {

// Marker base of every event record.
struct IEvent {};

template <class TEvent>
using EventHandler = engine::Delegate<void(const TEvent&)>;

struct EventChainBase {
    virtual ~EventChainBase() = default;
};

template <class TEvent>
struct EventChain : EventChainBase {
    std::vector<EventHandler<TEvent>> handlers;
};

class IPublisher {
public:
    virtual ~IPublisher() = default;

    template <class TEvent>
    void Publish(const TEvent& eventData) {
        static_assert(std::is_base_of_v<IEvent, TEvent>);
        const std::shared_ptr<const EventChainBase> chain = FindChain(typeid(TEvent));
        if (!chain) {
            return;
        }
        for (const auto& handler : static_cast<const EventChain<TEvent>&>(*chain).handlers) {
            handler(eventData);
        }
    }

protected:
    virtual std::shared_ptr<const EventChainBase> FindChain(std::type_index type) const = 0;
};

class ISubscriber {
public:
    virtual ~ISubscriber() = default;

    // Throws std::invalid_argument("handler") for an empty handler; nothing changes then.
    template <class TEvent>
    void Subscribe(EventHandler<TEvent> handler) {
        static_assert(std::is_base_of_v<IEvent, TEvent>);
        RequireHandler(static_cast<bool>(handler));
        ReplaceChain(typeid(TEvent), [&](const EventChainBase* old) {
            auto next = std::make_shared<EventChain<TEvent>>();
            if (old) {
                next->handlers = static_cast<const EventChain<TEvent>*>(old)->handlers;
            }
            next->handlers.push_back(handler);
            return std::shared_ptr<const EventChainBase>(std::move(next));
        });
    }

    // Removes the last subscription equal to the handler (same target and operation).
    template <class TEvent>
    void Unsubscribe(const EventHandler<TEvent>& handler) {
        static_assert(std::is_base_of_v<IEvent, TEvent>);
        RequireHandler(static_cast<bool>(handler));
        ReplaceChain(
            typeid(TEvent),
            [&](const EventChainBase* old) {
                const auto& handlers = static_cast<const EventChain<TEvent>*>(old)->handlers;
                auto found = std::find(handlers.rbegin(), handlers.rend(), handler);
                auto next = std::make_shared<EventChain<TEvent>>();
                next->handlers = handlers;
                if (found != handlers.rend()) {
                    next->handlers.erase(next->handlers.begin() +
                                         (std::distance(found, handlers.rend()) - 1));
                }
                return next->handlers.empty()
                           ? nullptr
                           : std::shared_ptr<const EventChainBase>(std::move(next));
            },
            false);
    }

protected:
    using ChainEdit =
        std::function<std::shared_ptr<const EventChainBase>(const EventChainBase* old)>;
    // Under the lock: stores edit(old chain); an empty result removes the type's entry.
    // Without createIfMissing a type with no entry is left alone.
    virtual void ReplaceChain(std::type_index type, const ChainEdit& edit,
                              bool createIfMissing = true) = 0;

private:
    static void RequireHandler(bool present) {
        if (!present) {
            throw std::invalid_argument("handler");
        }
    }
};

class IEventBus : public IPublisher, public ISubscriber, public IService {};

class EventBus final : public IEventBus {
public:
    template <class TEvent>
    std::size_t SubscriberCount() const {
        auto chain = FindChain(typeid(TEvent));
        return chain ? static_cast<const EventChain<TEvent>&>(*chain).handlers.size() : 0;
    }
    template <class TEvent>
    bool HasEntry() const {
        return FindChain(typeid(TEvent)) != nullptr;
    }

private:
    std::shared_ptr<const EventChainBase> FindChain(std::type_index type) const override;
    void ReplaceChain(std::type_index type, const ChainEdit& edit, bool createIfMissing) override;

    std::map<std::type_index, std::shared_ptr<const EventChainBase>> subscribers_;
    std::mutex lock_;
};

}  // namespace game
