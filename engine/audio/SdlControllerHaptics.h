// SdlControllerHaptics: vibration as rumble on the first connected game controller. Without a
// controller (or where SDL's controller support does not start) an impact does nothing.
#pragma once

typedef struct _SDL_GameController SDL_GameController;

#include "engine/audio/HapticFeedback.h"

namespace engine {

class SdlControllerHaptics final : public HapticFeedback {
public:
    SdlControllerHaptics();
    SdlControllerHaptics(const SdlControllerHaptics&) = delete;
    SdlControllerHaptics& operator=(const SdlControllerHaptics&) = delete;
    ~SdlControllerHaptics() override;

    void Impact(HapticStrength strength) override;
    bool HasController();

private:
    // The open controller; a detached one is closed and the next attached one opened.
    SDL_GameController* Controller();

    bool started_;
    SDL_GameController* controller_ = nullptr;
};

}  // namespace engine
