// AnalyticsInitialDataReader: a template reader, so a mistyped field stops the start at once.
#include "game/services/AnalyticsInitialDataReader.h"

#include "engine/core/FieldReader.h"
#include "engine/core/TemplateBuilder.h"

namespace game {
namespace {

constexpr const char* kBlock = "analytics";
constexpr const char* kProjectKey = "projectKey";

}  // namespace

engine::UploaderSettings ReadAnalyticsInitialData(const engine::Json& json) {
    // The usual readers quote a faulty value; here it may be the key, so no value is shown.
    if (!json.is_object()) {
        throw engine::TemplateError(std::string(kBlock) +
                                    ": an object was expected (the value is not shown)");
    }
    engine::FieldReader fields(json, kBlock);
    engine::UploaderSettings settings;
    settings.Host = fields.Text("host");
    if (const engine::Json* key = fields.Find(kProjectKey)) {
        if (!key->is_string()) {
            fields.Fail(kProjectKey, "a text was expected (the value is not shown)");
        }
        settings.ProjectKey = key->get<std::string>();
    }
    settings.CaFile = fields.Text("caFile");
    fields.Finish();
    return settings;
}

}  // namespace game
