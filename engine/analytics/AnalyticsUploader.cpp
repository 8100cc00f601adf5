// AnalyticsUploader: the round on the uploader's thread.
#include "engine/analytics/AnalyticsUploader.h"

namespace engine {
namespace {

// How long the thread blocks on a transfer before it looks whether the game is quitting.
constexpr std::chrono::milliseconds kQuitPoll{50};

}  // namespace

AnalyticsUploader::AnalyticsUploader(AnalyticsOutbox& outbox, HttpClient& http, Clock clock,
                                     std::uint64_t jitterSeed)
    : round_(outbox, http, jitterSeed),
      clock_(clock ? std::move(clock) : Clock(std::chrono::steady_clock::now)) {}

AnalyticsUploader::~AnalyticsUploader() {
    {
        // The flag is atomic, yet it is set under the lock: otherwise Run could find it false,
        // miss the notify and sleep on until the next round, holding up the join.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) {
        thread_.join();
    }
}

bool AnalyticsUploader::Configure(const UploaderSettings& settings) {
    return round_.Configure(settings);
}

void AnalyticsUploader::Start(const UploaderSettings& settings) {
    // A second start changes nothing. The settings go in before the thread exists, so it can read
    // them without a lock.
    if (thread_.joinable() || !Configure(settings)) {
        return;
    }
    thread_ = std::thread([this] { Run(); });
}

void AnalyticsUploader::SendNow() {
    {
        std::lock_guard lock(mutex_);
        sendRequested_ = true;
    }
    wake_.notify_all();
}

AnalyticsUploader::TimePoint AnalyticsUploader::StepRound(const Clock& clock) {
    TimePoint next = round_.Step(clock());
    while (round_.InFlight() && !stopping_) {
        round_.WaitForTransfer(kQuitPoll);
        next = round_.Step(clock());
    }
    return next;
}

AnalyticsUploader::TimePoint AnalyticsUploader::SendDue(TimePoint now) {
    // The clock stands still at `now`, so the steps after a long transfer still see the same time.
    return StepRound([now] { return now; });
}

void AnalyticsUploader::Run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        // Cleared before the round, not after: a request made while the round runs stays set and
        // ends the wait below at once.
        sendRequested_ = false;
        lock.unlock();
        const TimePoint next = StepRound(clock_);
        lock.lock();
        if (next == TimePoint::max()) {
            // Stopped for the run: only the end is waited for.
            wake_.wait(lock, [this] { return stopping_.load(); });
        } else {
            // A `next` already past gives a negative span, and the wait returns without sleeping.
            wake_.wait_for(lock, next - clock_(), [this] { return stopping_ || sendRequested_; });
        }
    }
}

}  // namespace engine
