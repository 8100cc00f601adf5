// SdlLinkOpener: SDL_OpenURL, and its failure logged.
#include "engine/platform/SdlLinkOpener.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

bool SdlLinkOpener::OpenWebLink(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Error("Link \"" + url + "\" cannot be opened: " + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
