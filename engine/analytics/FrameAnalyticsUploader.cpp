// FrameAnalyticsUploader: when a frame moves the round on.
#include "engine/analytics/FrameAnalyticsUploader.h"

#include "engine/net/Network.h"

namespace engine {

FrameAnalyticsUploader::FrameAnalyticsUploader(AnalyticsOutbox& outbox, HttpClient& http,
                                               const Network& network, std::uint64_t jitterSeed)
    : round_(outbox, http, jitterSeed), network_(network) {}

void FrameAnalyticsUploader::UseHost(std::string host, std::string projectKey) {
    host_ = std::move(host);
    projectKey_ = std::move(projectKey);
}

void FrameAnalyticsUploader::Start(const UploaderSettings& settings) {
    if (due_) {
        return;
    }
    UploaderSettings used = settings;
    if (host_) {
        used.Host = *host_;
        used.ProjectKey = projectKey_;
    }
    if (round_.Configure(used)) {
        // What waits from earlier runs goes at the first frame.
        due_ = TimePoint::min();
    }
}

void FrameAnalyticsUploader::Step(TimePoint now) {
    if (!due_) {
        return;
    }
    if (round_.InFlight()) {
        due_ = round_.Step(now);
        return;
    }
    // Offline, a send could only fail and lengthen the wait; the round begins once back.
    if ((!asked_ && now < *due_) || !network_.IsReachable()) {
        return;
    }
    asked_ = false;
    due_ = round_.Step(now);
}

}  // namespace engine
