// FrameAnalyticsUploader: the delivery of the outbox where no thread may wait (a browser page):
// the same UploadRound as the desktop's, stepped once a frame from the main loop. A request in
// flight is only looked at, so no frame waits for the network; a round begins when it is due or
// the game asks, and only while the network is reachable.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "engine/analytics/AnalyticsDelivery.h"
#include "engine/analytics/UploadRound.h"

namespace engine {

class AnalyticsOutbox;
class HttpClient;
class Network;

class FrameAnalyticsUploader final : public AnalyticsDelivery {
public:
    using TimePoint = UploadRound::TimePoint;

    // The outbox, the client and the network must outlive the uploader; all are used on the
    // thread that steps it.
    FrameAnalyticsUploader(AnalyticsOutbox& outbox, HttpClient& http, const Network& network,
                           std::uint64_t jitterSeed = std::random_device{}());

    // The page's own host and key, which win over the start-up data's when it starts.
    void UseHost(std::string host, std::string projectKey);
    // With settings that would not be used, logs why and sends nothing.
    void Start(const UploaderSettings& settings) override;
    void SendNow() override { asked_ = true; }
    // Once a frame, at the real time `now`.
    void Step(TimePoint now);

private:
    UploadRound round_;
    const Network& network_;
    std::optional<std::string> host_;
    std::string projectKey_;
    // When the next round is due; none before a start that took the settings.
    std::optional<TimePoint> due_;
    bool asked_ = false;
};

}  // namespace engine
