// IRoutineRunner: starts and stops step routines on the object that lives the whole run,
// and tells when the application is paused (true) or resumed (false).
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"
#include "game/core/IService.h"

namespace game {

class IRoutineRunner : public IService {
public:
    engine::Event<bool> OnAppPause;

    virtual engine::RoutineHandle StartRoutine(engine::Routine routine) = 0;
    virtual void StopRoutine(engine::RoutineHandle handle) = 0;
};

}  // namespace game
