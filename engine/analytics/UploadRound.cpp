// UploadRound: the round's steps, the answers' rules and the batch's body.
#include "engine/analytics/UploadRound.h"

#include <fmt/format.h>

#include <algorithm>
#include <system_error>

#include "engine/analytics/AnalyticsOutbox.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"

namespace engine {
namespace {

// Moves stored events to the server as a state machine that its driver advances by calling Step.
// Configure has to succeed first, because Step does nothing without settings. Begin copies the
// oldest events into batches_, SendFront turns the front batch into request_, and a later Step
// polls that request and passes its response to Answered. Answered takes the batch off the queue,
// then removes its events from the outbox, puts its halves back or gives up the round. The queue
// holds copies only, so clearing it loses no event.
constexpr const char* kBatchPath = "/batch/";
constexpr const char* kHttpsScheme = "https://";
constexpr const char* kLibrary = "railbox";
constexpr long kBadRequest = 400;
constexpr long kUnauthorized = 401;
constexpr long kForbidden = 403;
constexpr long kRequestTimeout = 408;
constexpr long kPayloadTooLarge = 413;
constexpr long kTooManyRequests = 429;

// The address's authority: what follows the scheme, up to the path.
std::string_view Authority(std::string_view host) {
    const std::size_t start = host.find("://");
    const std::string_view rest = start == std::string_view::npos ? host : host.substr(start + 3);
    return rest.substr(0, rest.find_first_of("/?#"));
}

// Looks in the authority alone, so an '@' in the path or the query does not count as a user name.
bool HasUserInfo(std::string_view host) {
    return Authority(host).find('@') != std::string_view::npos;
}

// A host for a message, without what a user name or password could be.
std::string HostShown(std::string_view host) {
    return HasUserInfo(host) ? "(an address with a user name)" : std::string(host);
}

}  // namespace

// The backoff gets the default waits here only because it must be built with some; Configure
// replaces it with the ones from the settings.
UploadRound::UploadRound(AnalyticsOutbox& outbox, HttpClient& http, std::uint64_t jitterSeed)
    : outbox_(outbox),
      http_(http),
      jitterSeed_(jitterSeed),
      backoff_(UploaderSettings{}.FirstBackoff, UploaderSettings{}.MaxBackoff, jitterSeed) {}

// Defined here because the header only declares HttpPostRequest, and unique_ptr needs the full
// type to delete one.
UploadRound::~UploadRound() = default;

// Nothing is stored until every check has passed, so a refused call leaves any earlier settings in
// use. It does not clear stopped_, so new settings do not restart sending after a stop.
bool UploadRound::Configure(const UploaderSettings& settings) {
    if (settings.Host.empty()) {
        Log::Info("analytics: no host set; the events stay in the outbox");
        return false;
    }
    if (!settings.Host.starts_with(kHttpsScheme)) {
        Log::Error(
            fmt::format("analytics: host '{}' is not an https address; the events stay "
                        "in the outbox",
                        HostShown(settings.Host)));
        return false;
    }
    if (HasUserInfo(settings.Host)) {
        // Not shown: what stands before the '@' is a name or a password.
        Log::Error(
            "analytics: the host holds a user name or password before an '@', which is never "
            "sent; the events stay in the outbox");
        return false;
    }
    if (settings.DistinctId.empty()) {
        Log::Error("analytics: no install id to send the events under; they stay in the outbox");
        return false;
    }
    std::error_code ec;
    // The error_code overload makes a path that cannot be examined count as no file instead of
    // throwing.
    if (!settings.CaFile.empty() && !std::filesystem::is_regular_file(settings.CaFile, ec)) {
        Log::Error(
            fmt::format("analytics: caFile '{}' is no file that can be read; the events "
                        "stay in the outbox",
                        settings.CaFile.string()));
        return false;
    }
    settings_ = settings;
    std::string host = settings.Host;
    while (host.ends_with('/')) {
        host.pop_back();
    }
    url_ = host + kBatchPath;
    backoff_ = UploadBackoff(settings.FirstBackoff, settings.MaxBackoff, jitterSeed_);
    return true;
}

std::string UploadRound::BatchBody(const std::string& projectKey, const std::string& distinctId,
                                   const std::vector<OutboxEvent>& events) {
    Json batch = Json::array();
    for (const OutboxEvent& event : events) {
        // The false turns exceptions off: text that is not JSON gives a discarded value, which is
        // not an object. It is then wrapped like any other non-object, so [1,2] is sent as
        // {"text": "[1,2]"}.
        Json properties = Json::parse(event.Properties, nullptr, false);
        if (!properties.is_object()) {
            properties = Json{{"text", event.Properties}};
        }
        // Set after the parse, so these three keys replace any of the same name in the event's own
        // properties.
        properties["distinct_id"] = distinctId;
        properties["service"] = event.Service;
        properties["$lib"] = kLibrary;
        batch.push_back({{"event", event.Name},
                         {"properties", std::move(properties)},
                         {"timestamp", event.Time},
                         {"uuid", event.Id}});
    }
    // dump throws on text that is not valid UTF-8. Encodable depends on that to find events that
    // cannot be sent.
    return Json{{"api_key", projectKey}, {"batch", std::move(batch)}}.dump();
}

// Each call makes at most one move: it polls, takes an answer or begins a round, and then starts
// at most one request. The time returned tells the driver when to call again.
UploadRound::TimePoint UploadRound::Step(TimePoint now) {
    if (!settings_ || stopped_) {
        return TimePoint::max();
    }
    if (request_) {
        if (!request_->Poll()) {
            return now;
        }
        // Copied out first, because the next line destroys the request that gave it.
        const HttpResponse response = request_->Response();
        request_.reset();
        switch (Answered(response, now)) {
            case Outcome::Stopped:
                return TimePoint::max();
            case Outcome::Failed:
                // Failed has just set retryAt_, so it holds a value here.
                return *retryAt_;
            case Outcome::Sent:
                break;
        }
    } else {
        // The wait is checked only with no request in flight, so it delays the start of a new
        // round and never the reading of an answer.
        if (retryAt_ && now < *retryAt_) {
            return *retryAt_;
        }
        if (!Begin()) {
            return now + settings_->PollInterval;
        }
    }
    // Empty here means that the last batch was answered, or that none of the events read could be
    // encoded.
    if (!batches_.empty()) {
        SendFront();
        return now;
    }
    // Reached only at the end of a round, so an accepted batch does not reset the count by itself.
    // With failures_ at 2, one half accepted and the next answered 503 makes it 3.
    failures_ = 0;
    retryAt_.reset();
    return roundWasFull_ ? now : now + settings_->PollInterval;
}

// Returns at once when nothing is in flight, so a thread has to do its own waiting between rounds.
void UploadRound::WaitForTransfer(std::chrono::milliseconds most) {
    if (request_) {
        request_->Wait(most);
    }
}

bool UploadRound::Begin() {
    const std::vector<OutboxEvent> waiting = outbox_.Oldest(settings_->BatchSize);
    if (waiting.empty()) {
        return false;
    }
    // Judged by the rows read, before Encodable drops any. With a batch size of 50, 50 rows of
    // which 2 are broken send 48 and still count as full, so the next round follows without the
    // poll interval.
    roundWasFull_ = waiting.size() >= settings_->BatchSize;
    batches_.clear();
    if (std::vector<OutboxEvent> events = Encodable(waiting); !events.empty()) {
        batches_.push_back(std::move(events));
    }
    return true;
}

void UploadRound::SendFront() {
    HttpPost post;
    post.Url = url_;
    // The batch stays at the front of the queue while its request runs, because Answered needs its
    // events and their ids.
    post.Body = BatchBody(settings_->ProjectKey, settings_->DistinctId, batches_.front());
    post.Timeout = settings_->Timeout;
    post.Authorities = settings_->CaFile;
    request_ = http_.StartPost(post);
}

// Encodes each event on its own to find the broken ones, since a single one would make BatchBody
// throw for the whole batch. The broken ones are removed from the outbox, or they would come back
// at the head of each round.
std::vector<OutboxEvent> UploadRound::Encodable(const std::vector<OutboxEvent>& events) {
    std::vector<OutboxEvent> encodable;
    std::vector<std::string> broken;
    for (const OutboxEvent& event : events) {
        try {
            (void)BatchBody({}, settings_->DistinctId, {event});
            encodable.push_back(event);
        } catch (const Json::exception&) {
            broken.push_back(event.Id);
        }
    }
    if (!broken.empty()) {
        Log::Warning(fmt::format(
            "analytics: {} waiting {} cannot be sent (text that is not UTF-8); dropped {}",
            broken.size(), broken.size() == 1 ? "event" : "events",
            broken.size() == 1 ? "it" : "them"));
        outbox_.Remove(broken);
    }
    return encodable;
}

// Expects the answered batch at the front of the queue and takes it off before looking at the
// status. Each branch then decides whether any of it goes back.
UploadRound::Outcome UploadRound::Answered(const HttpResponse& response, TimePoint now) {
    const std::vector<OutboxEvent> events = std::move(batches_.front());
    batches_.pop_front();
    const long status = response.Status;
    if (response.Accepted()) {
        std::vector<std::string> ids;
        for (const OutboxEvent& event : events) {
            ids.push_back(event.Id);
        }
        // Not removed, the batch goes again and the server counts it once by its uuids.
        outbox_.Remove(ids);
        return Outcome::Sent;
    }
    if (status == kBadRequest || status == kPayloadTooLarge) {
        if (events.size() == 1) {
            Refused(events.front(), status);
            return Outcome::Sent;
        }
        // Halves until the events the server will not take stand alone.
        const auto middle = events.begin() + static_cast<std::ptrdiff_t>(events.size() / 2);
        // The later half is pushed first so that the earlier one ends up in front and the order
        // holds. Five events split into the first 2 and the last 3. Batches of one were handled
        // above, so neither half is empty.
        batches_.emplace_front(middle, events.end());
        batches_.emplace_front(events.begin(), middle);
        return Outcome::Sent;
    }
    // Whatever else the round held stays in the outbox for a later one.
    batches_.clear();
    if (status == kUnauthorized || status == kForbidden) {
        Stop(fmt::format("status {}: the project key is refused", status));
        return Outcome::Stopped;
    }
    if (status >= 300 && status < 400) {
        Stop(
            fmt::format("status {}: a redirect, which is not followed; the host is wrong", status));
        return Outcome::Stopped;
    }
    // 400, 401, 403 and 413 have been dealt with by now, so this catches the likes of 404. 408 and
    // 429 are left out because they can pass, and go on to Failed.
    if (status >= 400 && status < 500 && status != kRequestTimeout && status != kTooManyRequests) {
        Stop(fmt::format("status {}", status));
        return Outcome::Stopped;
    }
    // What is left is 408, 429, the 5xx statuses, and no answer at all, with status 0.
    Failed(now, response);
    return Outcome::Failed;
}

// The event is removed first so that the total in the message includes it.
void UploadRound::Refused(const OutboxEvent& event, long status) {
    outbox_.RemoveRefused({event.Id});
    Log::Warning(fmt::format(
        "analytics: {} refused the event '{}' ({}) with status {}; dropped it, {} refused in all",
        url_, event.Name, event.Id, status, outbox_.RefusedCount()));
}

// Nothing in this class sets stopped_ back to false, so from here on Step returns TimePoint::max()
// and the driver has no next time to wait for.
void UploadRound::Stop(const std::string& why) {
    stopped_ = true;
    Log::Warning(fmt::format(
        "analytics: {} answered {}; nothing more is sent in this run and the events stay in "
        "the outbox",
        url_, why));
}

void UploadRound::Failed(TimePoint now, const HttpResponse& response) {
    // Counted before the wait is asked for, because After needs a number of at least 1.
    ++failures_;
    UploadBackoff::Duration wait = backoff_.After(failures_);
    if (response.RetryAfter) {
        // The longer wait wins: a backoff of 1500 ms with a Retry-After of 60 s waits 60 s, and
        // with one of 1 s it stays at 1500 ms.
        wait = std::max<UploadBackoff::Duration>(wait, *response.RetryAfter);
    }
    retryAt_ = now + wait;
    Log::Warning(
        fmt::format("analytics: sending to {} failed ({}); next try in {} ms", url_,
                    response.Status ? fmt::format("status {}", response.Status) : response.Error,
                    wait.count()));
}

}  // namespace engine
