// UploadRound: the rules of sending the outbox to a PostHog-style batch endpoint (POST
// {host}/batch/ with "api_key" and "batch"), as a round that goes on from where it stands: the
// waiting events as a queue of batches and at most one request in flight, moved on by each Step
// and never waiting, so a thread and a page's frames drive the same rules. Each event carries its
// uuid, so a batch sent twice (a crash between the send and the removal) counts once. The answers
// are taken as that endpoint means them: a 2xx removes the batch; a 400 or 413 splits it down to
// single events, and an event still refused is dropped and counted; a 401, 403, a redirect or
// another 4xx is a fault of the settings that stops sending for the run with one warning, the
// events kept; a 408, 429, a 5xx or no answer waits by UploadBackoff, or longer when the
// server's Retry-After asks.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/analytics/OutboxEvent.h"
#include "engine/analytics/UploadBackoff.h"
#include "engine/analytics/UploaderSettings.h"

namespace engine {

class AnalyticsOutbox;
class HttpClient;
class HttpPostRequest;
struct HttpResponse;

class UploadRound {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    // The outbox and the client must outlive the round; only its driver's thread uses them.
    UploadRound(AnalyticsOutbox& outbox, HttpClient& http, std::uint64_t jitterSeed);
    UploadRound(const UploadRound&) = delete;
    UploadRound& operator=(const UploadRound&) = delete;
    // Abandons a request in flight: its batch stays in the outbox.
    ~UploadRound();

    // False, with the reason logged, when the host would not be used: none, not https, holding
    // a user name, no install id, or a CA file that cannot be read.
    bool Configure(const UploaderSettings& settings);
    // Moves on without waiting: takes the answer of the request in flight and sends the round's
    // next batch, or, when a round is due at `now`, begins one with the oldest events. Returns
    // when the next step is due: `now` while a request is in flight or more events wait,
    // TimePoint::max() when nothing is sent in this run.
    TimePoint Step(TimePoint now);
    bool InFlight() const { return request_ != nullptr; }
    // Blocks until the request in flight may have moved on, at most `most`: for a thread.
    void WaitForTransfer(std::chrono::milliseconds most);

    // The batch's request body.
    static std::string BatchBody(const std::string& projectKey, const std::string& distinctId,
                                 const std::vector<OutboxEvent>& events);

private:
    enum class Outcome { Sent, Stopped, Failed };

    // Queues the oldest events as the round's first batch; false when none wait.
    bool Begin();
    void SendFront();
    // Takes the answer to the front batch: removes, splits, stops or waits.
    Outcome Answered(const HttpResponse& response, TimePoint now);
    // The events whose rows can be sent; the others are removed with a warning.
    std::vector<OutboxEvent> Encodable(const std::vector<OutboxEvent>& events);
    void Refused(const OutboxEvent& event, long status);
    void Stop(const std::string& why);
    void Failed(TimePoint now, const HttpResponse& response);

    AnalyticsOutbox& outbox_;
    HttpClient& http_;
    std::uint64_t jitterSeed_;
    UploadBackoff backoff_;
    std::optional<UploaderSettings> settings_;
    std::string url_;
    int failures_ = 0;
    std::optional<TimePoint> retryAt_;
    // Set by a fault of the settings: nothing more is sent in this run.
    bool stopped_ = false;
    // The round's batches not yet answered, the one in flight first.
    std::deque<std::vector<OutboxEvent>> batches_;
    std::unique_ptr<HttpPostRequest> request_;
    // The round took a whole batch's worth, so more may wait.
    bool roundWasFull_ = false;
};

}  // namespace engine
