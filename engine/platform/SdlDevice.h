// SdlDevice: the device of a windowed run: the game's device settings go to SDL as it makes
// them (vertical sync on the window's renderer, the allowed orientations, single touch), and web
// links go to the desktop's browser.
#pragma once

#include <string>

#include "engine/core/BasicDevice.h"
#include "engine/platform/SdlLinkOpener.h"

struct SDL_Renderer;

namespace engine {

class SdlDevice final : public BasicDevice {
public:
    // The renderer (owned by the window) must outlive the device's use; it may be null.
    SdlDevice(std::string version, SDL_Renderer* renderer)
        : BasicDevice(std::move(version)), renderer_(renderer) {
        SetLinks(browser_);
    }

    void SetVSyncCount(int count) override;
    void SetMultiTouchEnabled(bool enabled) override;
    void SetOrientation(ScreenOrientation orientation, OrientationPermissions allowed) override;

    // SDL's orientation hint for the allowed orientations, e.g. "Portrait".
    static std::string OrientationHint(OrientationPermissions allowed);

private:
    SDL_Renderer* renderer_;
    SdlLinkOpener browser_;
};

}  // namespace engine
