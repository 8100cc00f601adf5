// AdInitialDataReader: the mediation keys of the bootstrapper's start-up data.
#pragma once

#include "engine/core/Json.h"
#include "game/services/AdInitialData.h"

namespace game {

// {"mediationKey": text, "interstitialKey": text, "rewardedKey": text, "defaultGap": n}, every
// field optional (an absent key is empty, so no video is ever loaded). Throws
// engine::TemplateError naming the field; the message never holds a key's value.
AdInitialData ReadAdInitialData(const engine::Json& fields);

}  // namespace game
