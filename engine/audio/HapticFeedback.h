// HapticFeedback: the device's vibration, as short impacts of three strengths.
#pragma once

#include "engine/audio/HapticStrength.h"

namespace engine {

class HapticFeedback {
public:
    HapticFeedback() = default;
    HapticFeedback(const HapticFeedback&) = delete;
    HapticFeedback& operator=(const HapticFeedback&) = delete;
    virtual ~HapticFeedback() = default;

    virtual void Impact(HapticStrength strength) = 0;
};

}  // namespace engine
