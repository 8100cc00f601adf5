// TapRules: what a tap on the level does with the content the pick found. An armed booster is
// tried on it first; then three checks, each whatever the one before found: a wagon starter asks
// its train to start, an engine asks to start, and the offered waiting place is bought with a
// rewarded video. The gameplay state and the game harness tap through the same rules.
#pragma once

#include "engine/physics/RayHit.h"

namespace game {

class IBusterService;

class TapRules {
public:
    // Without a booster service (the harness arms none) a tap goes straight to the checks. The
    // service is a registered one and outlives the rules.
    explicit TapRules(IBusterService* busterService) : busterService_(busterService) {}

    // The booster, then the checks, always both: a tap that makes a train VIP also starts it.
    void OnInputClicked(engine::RayHit hit);
    void HandleDefaultClick(const engine::RayHit& hit);

private:
    IBusterService* busterService_;
};

}  // namespace game
