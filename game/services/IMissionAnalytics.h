// IMissionAnalytics: the publisher's analytics service: missions started, abandoned, completed
// and failed.
#pragma once

#include "game/core/IService.h"
#include "game/services/MissionData.h"

namespace game {

class IMissionAnalytics : public IService {
public:
    virtual void MissionStarted(const MissionData& mission) = 0;
    virtual void MissionAbandoned(const MissionData& mission) = 0;
    virtual void MissionCompleted(const MissionData& mission) = 0;
    virtual void MissionFailed(const MissionData& mission) = 0;
};

}  // namespace game
