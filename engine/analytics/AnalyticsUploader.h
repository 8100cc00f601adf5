// AnalyticsUploader: sends the outbox to a PostHog-style batch endpoint (POST {host}/batch/ with
// "api_key" and "batch") on a thread of its own, so a frame never waits for the network. Each
// event carries its uuid, so a batch sent twice (a crash between the send and the removal)
// counts once; a batch is removed only after a 2xx answer. A failure waits by UploadBackoff.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/analytics/AnalyticsDelivery.h"
#include "engine/analytics/UploadBackoff.h"
#include "engine/analytics/UploaderSettings.h"

namespace engine {

class AnalyticsOutbox;
class HttpClient;
struct OutboxEvent;

class AnalyticsUploader final : public AnalyticsDelivery {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    using Clock = std::function<TimePoint()>;

    // The outbox should be a connection of the uploader's own: once started, only the
    // uploader's thread uses it. Both it and the client must outlive the uploader.
    AnalyticsUploader(AnalyticsOutbox& outbox, HttpClient& http, Clock clock = {},
                      std::uint64_t jitterSeed = std::random_device{}());
    AnalyticsUploader(const AnalyticsUploader&) = delete;
    AnalyticsUploader& operator=(const AnalyticsUploader&) = delete;
    // Waits for a send under way (at most the timeout).
    ~AnalyticsUploader() override;

    // Starts the thread; with no host, or a host that is not https, logs why and sends nothing.
    void Start(const UploaderSettings& settings) override;
    void SendNow() override;

    // Takes the settings without a thread, for tests that run the rounds themselves; false when
    // the host would not be used.
    bool Configure(const UploaderSettings& settings);
    // One round: when a send is due at `now`, the oldest batch is sent. Returns when the next
    // round is due.
    TimePoint SendDue(TimePoint now);

    // The batch's request body.
    static std::string BatchBody(const std::string& projectKey, const std::string& distinctId,
                                 const std::vector<OutboxEvent>& events);

private:
    void Run();
    TimePoint Failed(TimePoint now, const std::string& why);

    AnalyticsOutbox& outbox_;
    HttpClient& http_;
    Clock clock_;
    std::uint64_t jitterSeed_;
    UploadBackoff backoff_;
    std::optional<UploaderSettings> settings_;
    std::string url_;
    int failures_ = 0;
    std::optional<TimePoint> retryAt_;

    std::mutex mutex_;
    std::condition_variable wake_;
    bool sendRequested_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace engine
