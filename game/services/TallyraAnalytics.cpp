// TallyraAnalytics: each event written to the outbox, then a send asked for.
#include "game/services/TallyraAnalytics.h"

#include "engine/analytics/AnalyticsDelivery.h"
#include "engine/analytics/AnalyticsOutbox.h"
#include "engine/core/Platform.h"
#include "engine/prefs/PreferenceStore.h"

namespace game {

void TallyraAnalytics::ReportEvent(std::string_view eventName, std::string_view parameters) {
    engine::Platform::Preferences().Outbox().Append(
        engine::OutboxEvent::New(kServiceName, eventName, parameters));
    // The service sends what it buffered at once; what cannot go yet stays stored.
    engine::Platform::Analytics().SendNow();
}

}  // namespace game
