// HapticHandler: the vibration setting, stored under "haptic_status", and the three vibrations.
// After a vibration a throttle of 0.05 s of game time drops requests of the same or a weaker
// strength; a stronger one cuts in and starts the window again.
#pragma once

#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"
#include "game/services/HapticType.h"
#include "game/services/IHapticHandler.h"
#include "game/services/StoredSetting.h"

namespace game {

class IRoutineRunner;

class HapticHandler final : public StoredSetting<IHapticHandler> {
public:
    static constexpr float kThrottleSeconds = 0.05f;

    // The runner must outlive the handler.
    explicit HapticHandler(IRoutineRunner& routineRunner);
    HapticHandler(const HapticHandler&) = delete;
    HapticHandler& operator=(const HapticHandler&) = delete;
    ~HapticHandler() override;

    void PlayLightHaptic() override;
    void PlayMediumHaptic() override;
    void PlayHeavyHaptic() override;

private:
    void Play(HapticType type);
    engine::Routine HapticWait();

    IRoutineRunner& routineRunner_;
    engine::RoutineHandle hapticWait_;
    HapticType lastHapticType_ = HapticType::Light;
};

}  // namespace game
