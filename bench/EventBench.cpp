// Event costs: a hundred raises of an event with four member-function handlers, and a hundred
// times a handler subscribed and unsubscribed again, each with its allocations.
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "engine/core/Event.h"

namespace {

constexpr int kTimes = 100;

// Add and Other cancel out: with the argument 1, one raise adds and subtracts 1 on each of the two
// counters, so calls returns to 0 and cannot overflow however many iterations run.
struct Counter {
    int calls = 0;
    void Add(int value) { calls += value; }
    void Other(int value) { calls -= value; }
};

void ReportAllocations(benchmark::State& state, std::uint64_t before) {
    // The allocation count is program-wide, and an iteration is one hundred operations, so
    // dividing by iterations gives the figure per hundred. Call this after the loop, when the
    // iteration count is final.
    state.counters["allocs_per_hundred"] =
        benchmark::Counter(static_cast<double>(bench::AllocationCount() - before) /
                           static_cast<double>(state.iterations()));
}

void EventRaiseFourHandlersHundredTimes(benchmark::State& state) {
    Counter a;
    Counter b;
    engine::Event<int> event;
    event.Subscribe({&a, &Counter::Add});
    event.Subscribe({&b, &Counter::Add});
    event.Subscribe({&a, &Counter::Other});
    event.Subscribe({&b, &Counter::Other});
    // Read after the four subscriptions, so that their allocations stay out of the figure.
    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        for (int i = 0; i < kTimes; ++i) {
            event.Invoke(1);
        }
        // Makes the counter's value observable, so the compiler cannot discard the handlers' work.
        benchmark::DoNotOptimize(a.calls);
    }
    ReportAllocations(state, before);
}
BENCHMARK(EventRaiseFourHandlersHundredTimes);

void EventSubscribeAndUnsubscribeHundredTimes(benchmark::State& state) {
    Counter a;
    Counter b;
    engine::Event<int> event;
    event.Subscribe({&a, &Counter::Add});
    event.Subscribe({&b, &Counter::Add});
    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        for (int i = 0; i < kTimes; ++i) {
            event.Subscribe({&a, &Counter::Other});
            // This is a second temporary, so the list stays at two handlers only if Unsubscribe
            // matches by object and method.
            event.Unsubscribe({&a, &Counter::Other});
        }
    }
    benchmark::DoNotOptimize(event.SubscriberCount());
    ReportAllocations(state, before);
}
BENCHMARK(EventSubscribeAndUnsubscribeHundredTimes);

}  // namespace
