// AnalyticsUploader: sends the outbox to a PostHog-style batch endpoint (POST {host}/batch/ with
// "api_key" and "batch") on a thread of its own, so a frame never waits for the network. Each
// event carries its uuid, so a batch sent twice (a crash between the send and the removal)
// counts once. The answers are taken as that endpoint means them: a 2xx removes the batch; a
// 400 or 413 splits it down to single events, and an event still refused is dropped and
// counted; a 401, 403, a redirect or another 4xx is a fault of the settings that stops sending
// for the run with one warning, the events kept; a 429, a 5xx or no answer waits by
// UploadBackoff, or longer when the server's Retry-After asks.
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
struct HttpResponse;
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
    // Aborts a send under way (its batch stays) and waits for the thread, well within 1 s.
    ~AnalyticsUploader() override;

    // Starts the thread; with no host, a host that is not https or holds a user name, or a CA
    // file that cannot be read, logs why and sends nothing.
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
    enum class Outcome { Sent, Stopped, Failed };

    void Run();
    // Sends the events, splitting a batch the server refuses as a whole.
    Outcome Send(const std::vector<OutboxEvent>& events, TimePoint now);
    // The events whose rows can be sent; the others are removed with a warning.
    std::vector<OutboxEvent> Encodable(const std::vector<OutboxEvent>& events);
    void Refused(const OutboxEvent& event, long status);
    void Stop(const std::string& why);
    void Failed(TimePoint now, const HttpResponse& response);

    AnalyticsOutbox& outbox_;
    HttpClient& http_;
    Clock clock_;
    std::uint64_t jitterSeed_;
    UploadBackoff backoff_;
    std::optional<UploaderSettings> settings_;
    std::string url_;
    int failures_ = 0;
    std::optional<TimePoint> retryAt_;
    // Set by a fault of the settings: nothing more is sent in this run.
    bool stopped_ = false;

    std::mutex mutex_;
    std::condition_variable wake_;
    bool sendRequested_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace engine
