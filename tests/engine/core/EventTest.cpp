// Multicast events and delegates that compare by target and operation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine {
namespace {

struct Listener {
    std::vector<std::string>* log;
    std::string tag;
    void On(int v) { log->push_back(tag + std::to_string(v)); }
    void Other(int v) { log->push_back(tag + "other" + std::to_string(v)); }
};

TEST(Event, RemakingTheSameMemberHandlerUnsubscribesTheLastSubscription) {
    std::vector<std::string> log;
    Listener a{&log, "a"};
    Event<int> event;
    event.Subscribe({&a, &Listener::On});
    event.Subscribe({&a, &Listener::Other});
    event.Subscribe({&a, &Listener::On});
    event.Unsubscribe({&a, &Listener::On});
    event.Invoke(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "aother1"}));
}

TEST(Event, DifferentTargetsOrOperationsAreDifferentHandlers) {
    std::vector<std::string> log;
    Listener a{&log, "a"};
    Listener b{&log, "b"};
    EXPECT_EQ((Delegate<void(int)>{&a, &Listener::On}), (Delegate<void(int)>{&a, &Listener::On}));
    EXPECT_FALSE((Delegate<void(int)>{&a, &Listener::On}) ==
                 (Delegate<void(int)>{&b, &Listener::On}));
    EXPECT_FALSE((Delegate<void(int)>{&a, &Listener::On}) ==
                 (Delegate<void(int)>{&a, &Listener::Other}));
    Delegate<void(int)> lambda = [](int) {};
    Delegate<void(int)> copy = lambda;
    EXPECT_EQ(lambda, copy);
    EXPECT_FALSE(lambda == (Delegate<void(int)>{[](int) {}}));
}

TEST(Event, ChangesDuringInvokeApplyFromTheNextInvoke) {
    std::vector<std::string> log;
    Event<int> event;
    Delegate<void(int)> second = [&](int) { log.push_back("second"); };
    Delegate<void(int)> first;
    first = [&](int) {
        log.push_back("first");
        event.Unsubscribe(second);
        event.Subscribe([&](int) { log.push_back("late"); });
    };
    event.Subscribe(first);
    event.Subscribe(second);
    event.Invoke(0);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(event.SubscriberCount(), 2u);
}

}  // namespace
}  // namespace engine
