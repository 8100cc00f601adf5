// GameComponents: every component type the game's templates name, the engine's and its own.
#include "game/flow/GameComponents.h"

#include <string>

#include "engine/ads/RegisterAdsComponents.h"
#include "engine/audio/RegisterAudioComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TemplateBuilder.h"
#include "engine/fx/RegisterFxComponents.h"
#include "engine/maps/RegisterMapComponents.h"
#include "engine/ui/RegisterUiComponents.h"
#include "game/boxes/RegisterBoxComponents.h"
#include "game/connectivity/RegisterConnectivityComponents.h"
#include "game/flow/GameBootstrapper.h"
#include "game/services/AdInitialDataReader.h"
#include "game/services/AnalyticsInitialDataReader.h"
#include "game/services/ServiceComponents.h"
#include "game/targeting/RegisterTargetingComponents.h"
#include "game/trains/RegisterTrainComponents.h"
#include "game/ui/RegisterViewComponents.h"
#include "game/ui/RegisterWidgetComponents.h"
#include "game/world/RegisterWorldComponents.h"
#include "tarnivo/RegisterTarnivoComponents.h"

namespace game {
namespace {

using engine::FieldReader;
using engine::Json;
using engine::SceneObject;
using engine::TemplateBuilder;

// Works in two steps: the fields are read at once, and the component is made later, in the
// deferred step, from copies of what was read.
void AddGameBootstrapper(SceneObject& object, const Json& fields, TemplateBuilder& builder) {
    FieldReader reader = FieldReader::Component(fields);
    const bool isDebug = reader.Flag("isDebug", false);
    // Only the name is kept here, since the object it names may not have been built yet.
    const std::string uiParent = reader.Text("uiParent");
    const Json* found = reader.Find("sound");
    // A copy of the JSON and not a pointer into `fields`, because the deferred step reads it after
    // this function has returned. A missing "sound" becomes an empty object.
    const Json sound = found ? *found : Json::object();
    const Json* ads = reader.Find("ads");
    // A missing section gives default settings and is no error here; "adProvider" and "analytics"
    // below are treated the same way.
    const AdInitialData adData = ads ? ReadAdInitialData(*ads) : AdInitialData{};
    const Json* provider = reader.Find("adProvider");
    const engine::LocalMediationSettings providerSettings =
        provider ? engine::LocalMediationSettings::Read(*provider, "GameBootstrapper adProvider")
                 : engine::LocalMediationSettings{};
    const Json* analytics = reader.Find("analytics");
    const engine::UploaderSettings analyticsData =
        analytics ? ReadAnalyticsInitialData(*analytics) : engine::UploaderSettings{};
    // A new field has to be read above this call, which ends the reading.
    reader.Finish();
    // Start-up needs the UI root, so the component is added once the tree is complete.
    builder.Defer(
        [&object, &builder, isDebug, uiParent, sound, adData, providerSettings, analyticsData] {
            // The object and the builder are captured by reference and must still exist when this
            // runs; the rest is captured by value. No template field feeds InputData, which stays
            // as InitialData makes it.
            InitialData data;
            data.UIData.UIParent = &builder.Resolve(uiParent);
            data.AdInitialData = adData;
            data.AdProviderSettings = providerSettings;
            data.AnalyticsData = analyticsData;
            // Takes the builder as well, so it waits for the deferred step just as the UI root
            // does.
            data.SoundData = ReadSoundData(sound, builder);
            object.AddComponent<GameBootstrapper>(isDebug, data);
        });
}

void RegisterBootstrapper(engine::ComponentRegistry& registry) {
    // The string is the name that templates use for this component, so changing it means changing
    // the templates too.
    registry.Register("GameBootstrapper", AddGameBootstrapper);
}

}  // namespace

// Each group adds its names to the same registry, and a new group has to be called from here
// before a template can name its components. Only the map and train groups are given `physics`.
void RegisterGameComponents(engine::ComponentRegistry& registry, engine::PhysicsWorld& physics) {
    engine::RegisterUiComponents(registry);
    engine::RegisterAdsComponents(registry);
    engine::RegisterAudioComponents(registry);
    engine::RegisterFxComponents(registry);
    engine::RegisterMapComponents(registry, physics);
    tarnivo::RegisterTarnivoComponents(registry);
    RegisterBoxComponents(registry);
    RegisterTrainComponents(registry, physics);
    RegisterWorldComponents(registry);
    RegisterServiceComponents(registry);
    RegisterConnectivityComponents(registry);
    RegisterTargetingComponents(registry);
    RegisterBootstrapper(registry);
    RegisterWidgetComponents(registry);
    RegisterViewComponents(registry);
}

}  // namespace game
