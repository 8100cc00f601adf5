/*
 * Passes device settings on to SDL, mostly as hints, which are strings SDL looks up by name. Each
 * setter calls the `BasicDevice` version first and then tells SDL. Vertical sync also goes
 * straight to the renderer when there is one.
 */
#include "engine/platform/SdlDevice.h"

#include <SDL.h>

namespace engine {

void SdlDevice::SetVSyncCount(int count) {
    BasicDevice::SetVSyncCount(count);
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, count > 0 ? "1" : "0");
    // SDL reads the hint when a renderer is created, so one that already exists has to be switched
    // directly.
    if (renderer_) {
        SDL_RenderSetVSync(renderer_, count > 0 ? 1 : 0);
    }
}

void SdlDevice::SetMultiTouchEnabled(bool enabled) {
    BasicDevice::SetMultiTouchEnabled(enabled);
    // The event pump follows one finger; without multi-touch, touches must not arrive again
    // as mouse events either.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

void SdlDevice::SetOrientation(ScreenOrientation orientation, OrientationPermissions allowed) {
    BasicDevice::SetOrientation(orientation, allowed);
    SDL_SetHint(SDL_HINT_ORIENTATIONS, OrientationHint(allowed).c_str());
}

std::string SdlDevice::OrientationHint(OrientationPermissions allowed) {
    std::string hint;
    auto add = [&hint](bool on, const char* name) {
        if (on) {
            // Portrait and landscapeLeft together give "Portrait LandscapeLeft"; with nothing
            // allowed the hint stays empty.
            hint += hint.empty() ? name : std::string(" ") + name;
        }
    };
    add(allowed.portrait, "Portrait");
    add(allowed.portraitUpsideDown, "PortraitUpsideDown");
    add(allowed.landscapeLeft, "LandscapeLeft");
    add(allowed.landscapeRight, "LandscapeRight");
    return hint;
}

}  // namespace engine
