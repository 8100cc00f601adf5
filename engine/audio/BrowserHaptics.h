// BrowserHaptics: vibration in a browser page through navigator.vibrate, where the browser has
// it (phones' Chrome and Firefox); elsewhere the impacts do nothing.
#pragma once

#include "engine/audio/HapticFeedback.h"

namespace engine {

class BrowserHaptics final : public HapticFeedback {
public:
    void Impact(HapticStrength strength) override;
};

}  // namespace engine
