// DeviceSettings: the SDL hints behind the game's device settings.
#include "engine/platform/DeviceSettings.h"

#include <SDL.h>

namespace engine {

void DeviceSettings::Apply() const {
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, Vsync ? "1" : "0");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, Orientations.c_str());
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

}  // namespace engine
