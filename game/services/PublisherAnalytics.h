// PublisherAnalytics: the publisher's mission analytics over the preference store's outbox; each
// mission event waits there, under the service "publisher", until the uploader has delivered it.
#pragma once

#include <string_view>

#include "game/services/IMissionAnalytics.h"

namespace game {

class PublisherAnalytics final : public IMissionAnalytics {
public:
    static constexpr const char* kServiceName = "publisher";
    static constexpr const char* kStartedEvent = "mission_started";
    static constexpr const char* kAbandonedEvent = "mission_abandoned";
    static constexpr const char* kCompletedEvent = "mission_completed";
    static constexpr const char* kFailedEvent = "mission_failed";

    void MissionStarted(const MissionData& mission) override;
    void MissionAbandoned(const MissionData& mission) override;
    void MissionCompleted(const MissionData& mission) override;
    void MissionFailed(const MissionData& mission) override;

    // The event's properties: the mission's fields in their order, absent ones left out.
    static std::string PropertiesOf(const MissionData& mission);

private:
    static void Report(std::string_view eventName, const MissionData& mission);
};

}  // namespace game
