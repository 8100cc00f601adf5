// Multicast events and delegates that compare by target and operation.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine {
namespace {

// Two member operations with the same signature, so handlers can differ by target or by operation
// alone. The tag shows which listener ran, and the log is borrowed and must outlive it.
struct Listener {
    std::vector<std::string>* log;
    std::string tag;
    void On(int v) { log->push_back(tag + std::to_string(v)); }
    void Other(int v) { log->push_back(tag + "other" + std::to_string(v)); }
    static void Static(int v) { calls.push_back("static" + std::to_string(v)); }
    // Shared by the static and free functions, which have no object to log through. It lasts
    // across tests, so a test that reads it clears it first.
    static inline std::vector<std::string> calls;
};

void Free(int v) {
    Listener::calls.push_back("free" + std::to_string(v));
}
void OtherFree(int v) {
    Listener::calls.push_back("otherfree" + std::to_string(v));
}
// noexcept is part of the function's type since C++17, so a delegate has to accept this form as
// well.
void FreeNoexcept(int) noexcept {}

TEST(Event, RemakingTheSameMemberHandlerUnsubscribesTheLastSubscription) {
    std::vector<std::string> log;
    Listener a{&log, "a"};
    Event<int> event;
    event.Subscribe({&a, &Listener::On});
    event.Subscribe({&a, &Listener::Other});
    event.Subscribe({&a, &Listener::On});
    // The chain On, Other, On loses its last entry and leaves On, Other. Removing the first match
    // instead would log "aother1" before "a1".
    event.Unsubscribe({&a, &Listener::On});
    event.Invoke(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "aother1"}));
}

TEST(Event, DifferentTargetsOrOperationsAreDifferentHandlers) {
    std::vector<std::string> log;
    Listener a{&log, "a"};
    Listener b{&log, "b"};
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((Delegate<void(int)>{&a, &Listener::On}), (Delegate<void(int)>{&a, &Listener::On}));
    EXPECT_FALSE((Delegate<void(int)>{&a, &Listener::On}) ==
                 (Delegate<void(int)>{&b, &Listener::On}));
    EXPECT_FALSE((Delegate<void(int)>{&a, &Listener::On}) ==
                 (Delegate<void(int)>{&a, &Listener::Other}));
    Delegate<void(int)> lambda = [](int) {};
    Delegate<void(int)> copy = lambda;
    EXPECT_EQ(lambda, copy);
    // Every lambda expression has its own type, so one written again is never equal, even with the
    // same text. To unsubscribe a lambda, keep the delegate and pass that.
    EXPECT_FALSE(lambda == (Delegate<void(int)>{[](int) {}}));
}

TEST(Event, HandlersOfTheSameFunctionAreEqualAndOfOthersAreNot) {
    using Handler = Delegate<void(int)>;
    EXPECT_EQ(Handler{&Free}, Handler{&Free});
    EXPECT_EQ(Handler{Free}, Handler{&Free}) << "the function itself or its address";
    EXPECT_EQ(Handler{&Listener::Static}, Handler{&Listener::Static});
    EXPECT_EQ(Handler{&FreeNoexcept}, Handler{&FreeNoexcept});
    EXPECT_FALSE(Handler{&Free} == Handler{&OtherFree});
    EXPECT_FALSE(Handler{&Free} == Handler{&Listener::Static});
    std::vector<std::string> log;
    Listener a{&log, "a"};
    EXPECT_FALSE(Handler{&Free} == (Handler{&a, &Listener::On}));
    // Calling the same function is not enough: the lambda is a different operation.
    EXPECT_FALSE(Handler{&Free} == Handler{[](int v) { Free(v); }});
    EXPECT_FALSE(Handler{&Free} == Handler{});
}

TEST(Event, RemakingAFreeOrStaticFunctionHandlerUnsubscribesIt) {
    Listener::calls.clear();
    Event<int> event;
    event.Subscribe(&Free);
    event.Subscribe(&Listener::Static);
    event.Subscribe(&OtherFree);
    event.Subscribe(&Free);
    // From Free, Static, OtherFree, Free this takes the last Free, and the next line takes Static,
    // which leaves Free and OtherFree in that order.
    event.Unsubscribe(&Free);
    event.Unsubscribe(&Listener::Static);
    event.Invoke(1);
    EXPECT_EQ(Listener::calls, (std::vector<std::string>{"free1", "otherfree1"}));
    event.Unsubscribe(&Free);
    event.Unsubscribe(&OtherFree);
    EXPECT_FALSE(event.HasSubscribers());
}

TEST(Event, ChangesDuringInvokeApplyFromTheNextInvoke) {
    std::vector<std::string> log;
    Event<int> event;
    Delegate<void(int)> second = [&](int) { log.push_back("second"); };
    Delegate<void(int)> first;
    first = [&](int) {
        log.push_back("first");
        // The handler removed here still runs in the current round, and the one added next does
        // not.
        event.Unsubscribe(second);
        event.Subscribe([&](int) { log.push_back("late"); });
    };
    event.Subscribe(first);
    event.Subscribe(second);
    event.Invoke(0);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    // The chain is now "first" and "late"; "second" is gone although it has just run.
    EXPECT_EQ(event.SubscriberCount(), 2u);
}

TEST(Event, ANestedInvokeRunsTheChainAsChangedSoFarAndTheOuterKeepsItsOwn) {
    std::vector<std::string> log;
    Event<int> event;
    Delegate<void(int)> late = [&](int v) { log.push_back("late" + std::to_string(v)); };
    Delegate<void(int)> second = [&](int v) { log.push_back("second" + std::to_string(v)); };
    Delegate<void(int)> first = [&](int v) {
        log.push_back("first" + std::to_string(v));
        // Only the outer call changes the chain. Without this guard each nested Invoke would start
        // another, with no end.
        if (v == 0) {
            event.Unsubscribe(second);
            event.Subscribe(late);
            event.Invoke(1);
            event.Clear();
            event.Invoke(2);
        }
    };
    event.Subscribe(first);
    event.Subscribe(second);
    event.Invoke(0);
    // The outer round holds first and second. Invoke(1) sees first and late, Invoke(2) finds the
    // cleared chain and logs nothing, then the outer round goes on to second with its own value 0.
    EXPECT_EQ(log, (std::vector<std::string>{"first0", "first1", "late1", "second0"}));
    EXPECT_FALSE(event.HasSubscribers());
    // A cleared event can be subscribed to again.
    event.Subscribe(second);
    event.Invoke(3);
    EXPECT_EQ(log.back(), "second3");
    EXPECT_EQ(event.SubscriberCount(), 1u);
}

TEST(Event, AHandlerMayDestroyTheEventItRuns) {
    std::vector<std::string> log;
    auto event = std::make_unique<Event<>>();
    event->Subscribe([&] {
        log.push_back("first");
        // Destroys the event while its own Invoke is on the stack. The second handler must still
        // run, so Invoke may not touch the event's members after calling a handler.
        event.reset();
    });
    event->Subscribe([&] { log.push_back("second"); });
    event->Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
}

TEST(Event, ACopyChangesApartFromItsOriginal) {
    std::vector<std::string> log;
    Listener a{&log, "a"};
    Listener b{&log, "b"};
    Event<int> original;
    original.Subscribe({&a, &Listener::On});
    Event<int> copy = original;
    // The copy now holds a and b, while the original loses a on the next line. Invoking the
    // original therefore logs nothing, and only the copy's 2 appears.
    copy.Subscribe({&b, &Listener::On});
    original.Unsubscribe({&a, &Listener::On});
    original.Invoke(1);
    copy.Invoke(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a2", "b2"}));
    // Assignment replaces the handlers instead of adding to them, so the empty original empties
    // the copy.
    copy = original;
    EXPECT_FALSE(copy.HasSubscribers());
}

}  // namespace
}  // namespace engine
