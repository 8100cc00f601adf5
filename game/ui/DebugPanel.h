// DebugPanel: the hidden touch area that leads testers to the debug views. Held long enough it
// opens the pre-debug view; in a build whose bootstrapper has the debug flag, any release opens
// the debug view at once.
#pragma once

#include "engine/ui/PointerTarget.h"

namespace game {

class DebugPanel : public engine::PointerTarget {
public:
    static constexpr float kDefaultWaitTime = 3;

    // Seconds the area must be held, on the unscaled clock, so a paused game still counts.
    float WaitTime = kDefaultWaitTime;

    void StartClickRealDebug();
    void EndClickReadDebug();

    void HandlePointerDown(const engine::PointerEvent&) override { StartClickRealDebug(); }
    void HandlePointerUp(const engine::PointerEvent&) override { EndClickReadDebug(); }

private:
    double debugClick_ = 0;
};

}  // namespace game
