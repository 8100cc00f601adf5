// TallyraAnalytics: the event analytics service over the preference store's outbox; what it is
// given waits there, under the service "tallyra", until the uploader has delivered it; each
// event asks for a send at once.
#pragma once

#include "game/services/IEventAnalytics.h"

namespace game {

class TallyraAnalytics final : public IEventAnalytics {
public:
    static constexpr const char* kServiceName = "tallyra";

    void ReportEvent(std::string_view eventName, std::string_view parameters) override;
};

}  // namespace game
