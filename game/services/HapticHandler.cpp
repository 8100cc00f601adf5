// HapticHandler: the throttle is one routine on the runner; a stronger request replaces it.
#include "game/services/HapticHandler.h"

#include "engine/audio/HapticFeedback.h"
#include "engine/core/Platform.h"
#include "game/core/ConstantKeys.h"
#include "game/core/IRoutineRunner.h"

namespace game {
namespace {

engine::HapticStrength StrengthOf(HapticType type) {
    switch (type) {
        case HapticType::Light:
            return engine::HapticStrength::Light;
        case HapticType::Medium:
            return engine::HapticStrength::Medium;
        case HapticType::Heavy:
            return engine::HapticStrength::Heavy;
    }
    // Reached only with a value outside the three enumerators, which then counts as the weakest
    // strength.
    return engine::HapticStrength::Light;
}

}  // namespace

HapticHandler::HapticHandler(IRoutineRunner& routineRunner)
    : StoredSetting(ConstantKeys::HapticStatusKey), routineRunner_(routineRunner) {}

HapticHandler::~HapticHandler() {
    // The throttle refers to this handler.
    if (hapticWait_) {
        routineRunner_.StopRoutine(hapticWait_);
    }
}

void HapticHandler::PlayLightHaptic() {
    Play(HapticType::Light);
}

void HapticHandler::PlayMediumHaptic() {
    Play(HapticType::Medium);
}

void HapticHandler::PlayHeavyHaptic() {
    Play(HapticType::Heavy);
}

void HapticHandler::Play(HapticType type) {
    // With the setting off nothing is touched, so a running wait keeps its strength and its end.
    if (!IsActive()) {
        return;
    }
    if (hapticWait_) {
        // The enumerators rise with strength: during a wait begun by Medium (1), Light (0) and
        // Medium are dropped, while Heavy (2) goes on.
        if (type <= lastHapticType_) {
            return;
        }
        // The old wait has to end before a new one starts; left running, it would clear
        // hapticWait_ and the strength in the middle of the new window.
        routineRunner_.StopRoutine(hapticWait_);
    }
    engine::Platform::Haptics().Impact(StrengthOf(type));
    lastHapticType_ = type;
    hapticWait_ = routineRunner_.StartRoutine(HapticWait());
}

engine::Routine HapticHandler::HapticWait() {
    co_await engine::WaitSeconds{kThrottleSeconds};
    // An empty handle marks the window as over, so Play accepts the next request whatever its
    // strength.
    hapticWait_ = {};
    lastHapticType_ = HapticType::Light;
}

}  // namespace game
