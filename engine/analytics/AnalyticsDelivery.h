// AnalyticsDelivery: what the game asks of whoever delivers its outbox: where to send it, and to
// send what waits now. The platform's default delivers nothing, so the events stay stored.
#pragma once

#include "engine/analytics/UploaderSettings.h"

namespace engine {

class AnalyticsDelivery {
public:
    virtual ~AnalyticsDelivery() = default;
    // Once, with the start-up data's settings.
    virtual void Start(const UploaderSettings& settings) = 0;
    // Sends what waits as soon as it may (a backoff still holds).
    virtual void SendNow() = 0;
};

}  // namespace engine
