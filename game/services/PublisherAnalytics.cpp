// PublisherAnalytics: each mission event written as one outbox event of the publisher.
#include "game/services/PublisherAnalytics.h"

#include "engine/analytics/AnalyticsOutbox.h"
#include "engine/core/Json.h"
#include "engine/core/Platform.h"
#include "engine/prefs/PreferenceStore.h"

namespace game {

// The four basic fields are written even when they are empty. The optional ones are tested for
// presence, not value, so a score of 0 is still sent.
std::string PublisherAnalytics::PropertiesOf(const MissionData& mission) {
    engine::Json properties = {{"is_tutorial", mission.IsTutorial},
                               {"mission_type", mission.Type},
                               {"mission_name", mission.Name},
                               {"mission_id", mission.Id}};
    if (mission.UserScore) {
        properties["user_score"] = *mission.UserScore;
    }
    if (mission.Attempt) {
        properties["attempt"] = *mission.Attempt;
    }
    if (mission.FailureReason) {
        properties["failure_reason"] = *mission.FailureReason;
    }
    return properties.dump();
}

// The event name does not influence which fields go out. A started mission goes without a score,
// and a completed one without a failure reason, only because the caller left those fields unset.
void PublisherAnalytics::Report(std::string_view eventName, const MissionData& mission) {
    // The properties are turned into text here, so the queued event does not depend on the mission
    // record afterwards.
    engine::Platform::Preferences().Outbox().Append(
        engine::OutboxEvent::New(kServiceName, eventName, PropertiesOf(mission)));
}

void PublisherAnalytics::MissionStarted(const MissionData& mission) {
    Report(kStartedEvent, mission);
}

void PublisherAnalytics::MissionAbandoned(const MissionData& mission) {
    Report(kAbandonedEvent, mission);
}

void PublisherAnalytics::MissionCompleted(const MissionData& mission) {
    Report(kCompletedEvent, mission);
}

void PublisherAnalytics::MissionFailed(const MissionData& mission) {
    Report(kFailedEvent, mission);
}

}  // namespace game
