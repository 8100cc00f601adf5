// IHapticHandler: the vibration setting and vibrations of three strengths, throttled so that
// within a short window only a stronger request gets through.
#pragma once

#include "game/services/ISettings.h"

namespace game {

class IHapticHandler : public ISettings {
public:
    virtual void PlayLightHaptic() = 0;
    virtual void PlayMediumHaptic() = 0;
    virtual void PlayHeavyHaptic() = 0;
};

}  // namespace game
