// AdInitialData: the ad mediation's keys from the scene's start-up data. They are settings, never
// constants, and never logged.
#pragma once

#include <string>

namespace game {

struct AdInitialData {
    std::string MediationKey;
    // Interstitials are not shown in this game; kept for the record's form.
    std::string InterstitialKey;
    std::string RewardedKey;
    // Not used.
    int DefaultGap = 0;
};

}  // namespace game
