// TapRules: what a tap on the level does with the content the pick found. An armed booster is
// tried on it first; then two checks, each whatever the one before found: a wagon starter asks
// its train to start and an engine asks to start. The offered waiting place is bought only by a
// press of its labelled button, never by a tap on the level, so no video starts by a stray tap.
// The gameplay state and the game harness tap through the same rules.
#pragma once

#include "engine/physics/RayHit.h"

namespace game {

class AddWaitingPathObj;
class IBusterService;

class TapRules {
public:
    // Without a booster service (the harness arms none) a tap goes straight to the checks. The
    // service is a registered one and outlives the rules.
    explicit TapRules(IBusterService* busterService) : busterService_(busterService) {}

    // The booster, then the checks, always both: a tap that makes a train VIP also starts it.
    void OnInputClicked(engine::RayHit hit);
    void HandleDefaultClick(const engine::RayHit& hit);
    // Asks for a rewarded video and, watched to its end, adds the place. Without an ads service
    // (the harness) nothing happens.
    static void BuyExtraPlace(AddWaitingPathObj& place);

private:
    IBusterService* busterService_;
};

}  // namespace game
