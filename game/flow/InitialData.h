// InitialData: the start-up records authored on the bootstrapper and handed to the states.
#pragma once

#include "engine/ads/LocalMediationSettings.h"
#include "engine/analytics/UploaderSettings.h"
#include "game/play/InputData.h"
#include "game/services/AdInitialData.h"
#include "game/services/SoundData.h"
#include "game/ui/UIInitialData.h"

namespace game {

struct InitialData {
    UIInitialData UIData;
    game::AdInitialData AdInitialData;
    // How our own mediation behaves: fill, load time and failures, for testers and tests.
    engine::LocalMediationSettings AdProviderSettings;
    game::SoundData SoundData;
    game::InputData InputData;
    // Where the analytics outbox is sent: no host, nothing is sent.
    engine::UploaderSettings AnalyticsData;
};

}  // namespace game
