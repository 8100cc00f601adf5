// The event bus: chains by event type, equality by target and operation, changes mid-publish.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/core/EventBus.h"
#include "game/core/events/BusterEvents.h"

namespace game {
namespace {

// Publishes events to recording handlers and checks which of them ran, in what order and for which
// publish. Listener appends its tag and the event's value to a log the fixture owns, so a single
// vector holds the whole history: "a1" means that a saw value 1. HandlerOf builds a new handler on
// each call, so unsubscribing through it works only because the bus compares handlers by target
// and operation. The later tests change the bus from inside a publish or throw out of it.
struct Listener {
    std::vector<std::string>* log;
    std::string tag;
    void OnVip(const BusterVipTextEvent& e) { log->push_back(tag + std::to_string(e.Value)); }
};

// A free function has no object to carry a log pointer, so its calls land here. The vector
// outlives a single test, which is why the test that uses it clears it first.
std::vector<int> freeCalls;
void CountVip(const BusterVipTextEvent& e) {
    freeCalls.push_back(e.Value);
}

class Bus : public ::testing::Test {
protected:
    std::vector<std::string> log;
    Listener a{&log, "a"};
    Listener b{&log, "b"};
    EventBus bus;
    EventHandler<BusterVipTextEvent> HandlerOf(Listener& l) { return {&l, &Listener::OnVip}; }
};

TEST_F(Bus, HandlersRunInSubscriptionOrderAndUnsubscribeRemovesOne) {
    bus.Subscribe(HandlerOf(a));
    bus.Subscribe(HandlerOf(b));
    bus.Publish(BusterVipTextEvent(1, false));
    bus.Unsubscribe(HandlerOf(a));
    bus.Publish(BusterVipTextEvent(2, false));
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "b2"}));
}

TEST_F(Bus, DoubleSubscriptionRunsTwiceUntilOneIsRemoved) {
    bus.Subscribe(HandlerOf(a));
    bus.Subscribe(HandlerOf(a));
    bus.Publish(BusterVipTextEvent(1, false));
    // Two equal entries are present and one call removes one of them, so the second publish adds a
    // single "a2".
    bus.Unsubscribe(HandlerOf(a));
    bus.Publish(BusterVipTextEvent(2, false));
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "a1", "a2"}));
}

TEST_F(Bus, FreeFunctionHandlerMadeAgainUnsubscribesTheFirst) {
    freeCalls.clear();
    bus.Subscribe<BusterVipTextEvent>(&CountVip);
    bus.Publish(BusterVipTextEvent(1, false));
    bus.Unsubscribe<BusterVipTextEvent>(&CountVip);
    bus.Publish(BusterVipTextEvent(2, false));
    EXPECT_EQ(freeCalls, (std::vector<int>{1}));
    EXPECT_FALSE(bus.HasEntry<BusterVipTextEvent>());
}

TEST_F(Bus, LastUnsubscribeRemovesTheEntry) {
    bus.Subscribe(HandlerOf(a));
    bus.Unsubscribe(HandlerOf(a));
    EXPECT_FALSE(bus.HasEntry<BusterVipTextEvent>());
    bus.Publish(BusterVipTextEvent(1, false));
    EXPECT_TRUE(log.empty());
}

TEST_F(Bus, RecordsWithTheSameFieldsAreDifferentTypes) {
    bus.Subscribe(HandlerOf(a));
    // The record carries the same kinds of fields as the subscribed one, so only its type can keep
    // it away from a.
    bus.Publish(BusterAddMaxTextEvent(7, true));
    EXPECT_TRUE(log.empty());
}

TEST_F(Bus, EmptyHandlerFailsAndLeavesSubscriptionsIntact) {
    bus.Subscribe(HandlerOf(a));
    try {
        bus.Subscribe(EventHandler<BusterVipTextEvent>{});
        FAIL() << "an empty handler must be refused";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "handler");
    }
    // Unsubscribing with an empty handler throws as well. The count of 1 below shows that neither
    // refused call touched the subscription of a.
    EXPECT_THROW(bus.Unsubscribe(EventHandler<BusterVipTextEvent>{}), std::invalid_argument);
    EXPECT_EQ(bus.SubscriberCount<BusterVipTextEvent>(), 1u);
}

TEST_F(Bus, SelfUnsubscribingHandlerRunsForTheCurrentPublishOnly) {
    int calls = 0;
    EventHandler<BusterVipApplyEvent> self;
    // The lambda must capture self by reference: self is still empty while the lambda is being
    // built, so a copy taken then could not name the subscribed handler.
    self = [&](const BusterVipApplyEvent&) {
        ++calls;
        bus.Unsubscribe(self);
    };
    int later = 0;
    bus.Subscribe(self);
    bus.Subscribe(EventHandler<BusterVipApplyEvent>([&](const BusterVipApplyEvent&) { ++later; }));
    bus.Publish(BusterVipApplyEvent{});
    bus.Publish(BusterVipApplyEvent{});
    EXPECT_EQ(calls, 1);
    // A value of 2 shows that the removal during the first publish did not make the bus skip the
    // handler after the removed one.
    EXPECT_EQ(later, 2);
}

TEST_F(Bus, FailingHandlerStopsThePublishAndReachesThePublisher) {
    bus.Subscribe(EventHandler<BusterVipTextEvent>(
        [](const BusterVipTextEvent&) { throw std::runtime_error("broken"); }));
    bus.Subscribe(HandlerOf(b));
    EXPECT_THROW(bus.Publish(BusterVipTextEvent(1, false)), std::runtime_error);
    // b was subscribed after the throwing handler, so an empty log proves that the exception ended
    // the publish before b's turn.
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace game
