// AnalyticsUploader: the rounds of sending, the batch's body and the uploader's thread.
#include "engine/analytics/AnalyticsUploader.h"

#include <fmt/format.h>

#include "engine/analytics/AnalyticsOutbox.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"

namespace engine {
namespace {

// Moves events from the outbox to the server in rounds. Start validates the settings through
// Configure and launches Run, which calls SendDue and then sleeps until the time it returned, or
// until SendNow or the destructor wakes it. SendDue posts the oldest batch and removes it once
// accepted, or hands over to Failed, which sets the retry time. The mutex guards just the two wake
// flags; the settings, address and retry state are unguarded, so Configure must not be called
// while the thread runs.
constexpr const char* kBatchPath = "/batch/";
constexpr const char* kHttpsScheme = "https://";
constexpr const char* kLibrary = "railbox";

}  // namespace

// The backoff built here from default settings holds until Configure replaces it. An empty clock
// means the steady clock, which changes to the system time do not move.
AnalyticsUploader::AnalyticsUploader(AnalyticsOutbox& outbox, HttpClient& http, Clock clock,
                                     std::uint64_t jitterSeed)
    : outbox_(outbox),
      http_(http),
      clock_(clock ? std::move(clock) : Clock(std::chrono::steady_clock::now)),
      jitterSeed_(jitterSeed),
      backoff_(UploaderSettings{}.FirstBackoff, UploaderSettings{}.MaxBackoff, jitterSeed) {}

AnalyticsUploader::~AnalyticsUploader() {
    {
        // Changed under the mutex so that Run cannot miss it between testing its wake condition
        // and falling asleep.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) {
        thread_.join();
    }
}

bool AnalyticsUploader::Configure(const UploaderSettings& settings) {
    if (settings.Host.empty()) {
        Log::Info("analytics: no host set; the events stay in the outbox");
        return false;
    }
    if (!settings.Host.starts_with(kHttpsScheme)) {
        Log::Error(
            fmt::format("analytics: host '{}' is not an https address; the events stay "
                        "in the outbox",
                        settings.Host));
        return false;
    }
    settings_ = settings;
    std::string host = settings.Host;
    // The path begins with a slash, so a host ending in "//" would otherwise give three in a row.
    while (host.ends_with('/')) {
        host.pop_back();
    }
    url_ = host + kBatchPath;
    backoff_ = UploadBackoff(settings.FirstBackoff, settings.MaxBackoff, jitterSeed_);
    return true;
}

void AnalyticsUploader::Start(const UploaderSettings& settings) {
    // A joinable thread means a start already succeeded; the test comes first so that a second
    // Start does not reach Configure and change settings in use.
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

void AnalyticsUploader::Run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        // Cleared before the round, so a SendNow arriving during the send survives and starts
        // another round at once.
        sendRequested_ = false;
        // Released for the network call, so SendNow does not block its caller until the answer
        // arrives.
        lock.unlock();
        const TimePoint next = SendDue(clock_());
        lock.lock();
        wake_.wait_for(lock, next - clock_(), [this] { return stopping_ || sendRequested_; });
    }
}

std::string AnalyticsUploader::BatchBody(const std::string& projectKey,
                                         const std::string& distinctId,
                                         const std::vector<OutboxEvent>& events) {
    Json batch = Json::array();
    for (const OutboxEvent& event : events) {
        // Parsing without exceptions: malformed text yields a value that is not an object, and it
        // is then sent whole under "text" instead of failing the batch.
        Json properties = Json::parse(event.Properties, nullptr, false);
        if (!properties.is_object()) {
            properties = Json{{"text", event.Properties}};
        }
        // Written after parsing, so these values replace any the service stored under the same
        // keys.
        properties["distinct_id"] = distinctId;
        properties["service"] = event.Service;
        properties["$lib"] = kLibrary;
        batch.push_back({{"event", event.Name},
                         {"properties", std::move(properties)},
                         {"timestamp", event.Time},
                         {"uuid", event.Id}});
    }
    return Json{{"api_key", projectKey}, {"batch", std::move(batch)}}.dump();
}

AnalyticsUploader::TimePoint AnalyticsUploader::SendDue(TimePoint now) {
    if (!settings_) {
        return TimePoint::max();
    }
    // This is what holds a backoff against SendNow: the thread wakes, gets the same retry time
    // back and sleeps again.
    if (retryAt_ && now < *retryAt_) {
        return *retryAt_;
    }
    const std::vector<OutboxEvent> events = outbox_.Oldest(settings_->BatchSize);
    if (events.empty()) {
        return now + settings_->PollInterval;
    }
    const HttpResponse response = http_.PostJson(
        url_, BatchBody(settings_->ProjectKey, settings_->DistinctId, events), settings_->Timeout);
    if (!response.Accepted()) {
        return Failed(now,
                      response.Status ? fmt::format("status {}", response.Status) : response.Error);
    }
    std::vector<std::string> ids;
    for (const OutboxEvent& event : events) {
        ids.push_back(event.Id);
    }
    // Not removed, the batch goes again and the server counts it once by its uuids.
    outbox_.Remove(ids);
    failures_ = 0;
    retryAt_.reset();
    // A full batch suggests more is waiting, so the next round is due at once. With a batch size
    // of 50, sending 50 returns now, while 49 waits for the poll interval.
    return events.size() < settings_->BatchSize ? now + settings_->PollInterval : now;
}

AnalyticsUploader::TimePoint AnalyticsUploader::Failed(TimePoint now, const std::string& why) {
    // Counts failures in a row, since an accepted batch resets it to zero.
    ++failures_;
    const UploadBackoff::Duration wait = backoff_.After(failures_);
    retryAt_ = now + wait;
    Log::Warning(fmt::format("analytics: sending to {} failed ({}); next try in {} ms", url_, why,
                             wait.count()));
    return *retryAt_;
}

}  // namespace engine
