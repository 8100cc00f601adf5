// AnalyticsUploader: the desktop's delivery of the outbox: an UploadRound driven on a thread of
// its own, so a frame never waits for the network. While a request is in flight the thread
// blocks on its transfer a little at a time; between rounds it sleeps until the next is due or
// the game asks for a send.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/analytics/AnalyticsDelivery.h"
#include "engine/analytics/UploadRound.h"
#include "engine/analytics/UploaderSettings.h"

namespace engine {

class AnalyticsOutbox;
class HttpClient;
struct OutboxEvent;

class AnalyticsUploader final : public AnalyticsDelivery {
public:
    using TimePoint = UploadRound::TimePoint;
    using Clock = std::function<TimePoint()>;

    // The outbox should be a connection of the uploader's own: once started, only the
    // uploader's thread uses it. Both it and the client must outlive the uploader.
    AnalyticsUploader(AnalyticsOutbox& outbox, HttpClient& http, Clock clock = {},
                      std::uint64_t jitterSeed = std::random_device{}());
    AnalyticsUploader(const AnalyticsUploader&) = delete;
    AnalyticsUploader& operator=(const AnalyticsUploader&) = delete;
    // Abandons a send under way (its batch stays) and waits for the thread, well within 1 s.
    ~AnalyticsUploader() override;

    // Starts the thread; with no host, a host that is not https or holds a user name, or a CA
    // file that cannot be read, logs why and sends nothing.
    void Start(const UploaderSettings& settings) override;
    void SendNow() override;

    // Takes the settings without a thread, for tests that run the rounds themselves; false when
    // the host would not be used.
    bool Configure(const UploaderSettings& settings);
    // One whole round on the caller's thread: when a send is due at `now`, the oldest events
    // are sent, waiting for each answer. Returns when the next round is due.
    TimePoint SendDue(TimePoint now);

    // The batch's request body.
    static std::string BatchBody(const std::string& projectKey, const std::string& distinctId,
                                 const std::vector<OutboxEvent>& events) {
        return UploadRound::BatchBody(projectKey, distinctId, events);
    }

private:
    void Run();
    // Steps a round to its end on `clock`'s time, blocking on each request, unless the
    // uploader is stopping.
    TimePoint StepRound(const Clock& clock);

    UploadRound round_;
    Clock clock_;

    std::mutex mutex_;
    std::condition_variable wake_;
    bool sendRequested_ = false;
    // Also read between waits on a transfer, outside the lock.
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

}  // namespace engine
