// AnalyticsInitialDataReader: a template reader, so a mistyped field stops the start at once.
#include "game/services/AnalyticsInitialDataReader.h"

#include "engine/core/FieldReader.h"

namespace game {

engine::UploaderSettings ReadAnalyticsInitialData(const engine::Json& json) {
    engine::FieldReader fields(json, "analytics");
    engine::UploaderSettings settings;
    settings.Host = fields.Text("host");
    settings.ProjectKey = fields.Text("projectKey");
    fields.Finish();
    return settings;
}

}  // namespace game
