// IEventAnalytics: the game's event analytics service: named events with a JSON object of
// parameters.
#pragma once

#include <string_view>

#include "game/core/IService.h"

namespace game {

class IEventAnalytics : public IService {
public:
    // `parameters` is one JSON object.
    virtual void ReportEvent(std::string_view eventName, std::string_view parameters) = 0;
};

}  // namespace game
