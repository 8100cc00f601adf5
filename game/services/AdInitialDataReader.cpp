// AdInitialDataReader: a template reader, so a mistyped field stops the start at once.
#include "game/services/AdInitialDataReader.h"

#include "engine/core/FieldReader.h"

namespace game {

AdInitialData ReadAdInitialData(const engine::Json& json) {
    engine::FieldReader fields(json, "ads");
    AdInitialData data;
    data.MediationKey = fields.Text("mediationKey");
    data.InterstitialKey = fields.Text("interstitialKey");
    data.RewardedKey = fields.Text("rewardedKey");
    data.DefaultGap = fields.Whole("defaultGap", 0);
    fields.Finish();
    return data;
}

}  // namespace game
