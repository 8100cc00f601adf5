#include "engine/platform/SdlContext.h"

#include <SDL.h>

#include <cstdlib>

namespace engine {

SdlContext::SdlContext(bool headless) : headless_(headless) {
    if (headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        setenv("SDL_VIDEODRIVER", "dummy", 0);
    }
    // The program catches SIGINT and SIGTERM itself: SDL's handlers would turn them into a quit
    // event that only a loop pumping events ever reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        error_ = std::string("SDL could not start: ") + SDL_GetError();
        return;
    }
    ok_ = true;
}

SdlContext::~SdlContext() {
    if (ok_) {
        SDL_Quit();
    }
}

bool SdlContext::DisplayAvailable() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

}  // namespace engine
