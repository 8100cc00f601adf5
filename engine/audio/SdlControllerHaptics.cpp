// SdlControllerHaptics: the rumble of each strength, and finding a controller as it comes and goes.
#include "engine/audio/SdlControllerHaptics.h"

#include <SDL.h>

namespace engine {
namespace {

struct Rumble {
    Uint16 lowFrequency;
    Uint16 highFrequency;
    Uint32 milliseconds;
};

// Light and medium lean on the high-frequency motor, which feels like a tap; heavy adds the
// low-frequency one, which feels like a thud.
Rumble RumbleOf(HapticStrength strength) {
    switch (strength) {
        case HapticStrength::Light:
            return {0x1800, 0x5000, 30};
        case HapticStrength::Medium:
            return {0x4000, 0x9000, 60};
        case HapticStrength::Heavy:
            return {0xC000, 0xFFFF, 110};
    }
    return {0, 0, 0};
}

}  // namespace

SdlControllerHaptics::SdlControllerHaptics()
    : started_(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {}

SdlControllerHaptics::~SdlControllerHaptics() {
    if (controller_) {
        SDL_GameControllerClose(controller_);
    }
    if (started_) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

void SdlControllerHaptics::Impact(HapticStrength strength) {
    if (SDL_GameController* controller = Controller()) {
        const Rumble rumble = RumbleOf(strength);
        SDL_GameControllerRumble(controller, rumble.lowFrequency, rumble.highFrequency,
                                 rumble.milliseconds);
    }
}

bool SdlControllerHaptics::HasController() {
    return Controller() != nullptr;
}

SDL_GameController* SdlControllerHaptics::Controller() {
    if (!started_) {
        return nullptr;
    }
    if (controller_ && !SDL_GameControllerGetAttached(controller_)) {
        SDL_GameControllerClose(controller_);
        controller_ = nullptr;
    }
    if (!controller_) {
        const int count = SDL_NumJoysticks();
        for (int i = 0; i < count && !controller_; ++i) {
            if (SDL_IsGameController(i)) {
                controller_ = SDL_GameControllerOpen(i);
            }
        }
    }
    return controller_;
}

}  // namespace engine
