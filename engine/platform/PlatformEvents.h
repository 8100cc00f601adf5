// PlatformEvents: what the platform reported during one frame, in arrival order per kind.
#pragma once

#include <vector>

#include "engine/ui/PointerEvent.h"

namespace engine {

struct PlatformEvents {
    // The window was closed or the platform asked the game to end.
    bool QuitRequested = false;
    // Pointer presses, moves while pressed and releases, in canvas pixels.
    std::vector<PointerEvent> Pointers;
    // The mouse alone, fingers left out: every motion, and its left button's presses and
    // releases, in canvas pixels.
    std::vector<PointerEvent> MouseEvents;
    // Each change of the paused state: true on going to the background, false on coming back.
    std::vector<bool> PauseChanges;
    bool WindowResized = false;
};

}  // namespace engine
