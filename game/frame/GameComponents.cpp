// GameComponents: every component type the game's templates name, the engine's and its own.
#include "game/frame/GameComponents.h"

#include "engine/audio/RegisterAudioComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TemplateBuilder.h"
#include "engine/fx/RegisterFxComponents.h"
#include "engine/maps/RegisterMapComponents.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RegisterUiComponents.h"
#include "engine/ui/Slider.h"
#include "game/boxes/RegisterBoxComponents.h"
#include "game/frame/GameBootstrapper.h"
#include "game/services/ServiceComponents.h"
#include "game/trains/RegisterTrainComponents.h"
#include "game/ui/GameLoadView.h"
#include "game/ui/MenuView.h"
#include "game/ui/SettingsPopUp.h"
#include "game/world/RegisterWorldComponents.h"
#include "tarnivo/RegisterTarnivoComponents.h"

namespace game {
namespace {

using engine::Json;
using engine::SceneObject;
using engine::TemplateBuilder;
using engine::TemplateError;

// A component of type T on the object at the path named by `key`, once the tree is built.
// Views are found as TemplateBuilder::Resolve finds objects (the first of a name; an empty path
// is a missing one) and named in the builder's words, unlike TemplateFields::BindComponent,
// which refuses a path that two siblings answer and names the object that holds the field.
template <class T>
void BindLater(const Json& fields, const char* key, TemplateBuilder& builder,
               std::function<void(T&)> bind) {
    // The path is read now and copied into the deferred step, so the JSON need not outlive this
    // call. The key is kept as a bare pointer, so pass a string literal or something else that
    // lives until the deferred steps have run.
    const std::string path = TemplateBuilder::Text(fields, key, "");
    // Thrown during the component's own creation, before anything is deferred.
    if (path.empty()) {
        throw TemplateError(std::string("field \"") + key + "\" is missing");
    }
    // The builder is captured by reference and must still be alive when its deferred steps run.
    builder.Defer([&builder, path, key, bind = std::move(bind)] {
        T* component = builder.Resolve(path).GetComponent<T>();
        if (!component) {
            throw TemplateError(std::string("field \"") + key + "\": no such component at \"" +
                                path + "\"");
        }
        bind(*component);
    });
}

// An absent field gives a linear curve, but one that is present and malformed is an error and does
// not fall back to linear.
engine::AnimationCurve CurveField(const Json& fields, const char* key) {
    auto it = fields.find(key);
    if (it == fields.end()) {
        return engine::AnimationCurve::Linear();
    }
    // Any standard exception from the parser is rethrown as a TemplateError that names the field,
    // so the template's author can find it.
    try {
        return engine::AnimationCurve::FromJson(*it);
    } catch (const std::exception& e) {
        throw TemplateError(std::string("field \"") + key + "\": " + e.what());
    }
}

// Every view finds its canvas scaler on its own object or among its children.
template <class T>
T& AddView(SceneObject& object, TemplateBuilder& builder) {
    // The view is returned at once so that the caller can set its plain values. The scaler has to
    // wait, because the children it may sit on need not exist yet.
    T& view = object.AddComponent<T>();
    builder.Defer([&view, &object] {
        view.SetCanvasScaler(object.GetComponentInChildren<engine::CanvasScaler>(true));
    });
    return view;
}

// Fields shared by pop-ups. Duration and curve are plain values and are set immediately; the scale
// target is another object in the tree, so it is resolved in a deferred step. Unlike BindLater,
// this does not check for an absent path itself: the empty text goes to Resolve.
void AddPopUpFields(PopUpView& view, const Json& fields, TemplateBuilder& builder) {
    view.SetDuration(TemplateBuilder::Number(fields, "duration", PopUpView::kDefaultDuration));
    view.SetCurve(CurveField(fields, "curve"));
    const std::string target = TemplateBuilder::Text(fields, "scaleTarget", "");
    builder.Defer([&view, &builder, target] {
        view.SetScaleTarget(&builder.Resolve(target).GetTransform());
    });
}

void RegisterBootstrapper(engine::ComponentRegistry& registry) {
    registry.Register(
        "GameBootstrapper", [](SceneObject& object, const Json& fields, TemplateBuilder& builder) {
            // The fields are read here and captured by value, so the deferred step does not depend
            // on the JSON still being there.
            const bool isDebug = TemplateBuilder::Flag(fields, "isDebug", false);
            const std::string uiParent = TemplateBuilder::Text(fields, "uiParent", "");
            // Without a "sound" field an empty object stands in, so ReadSoundData runs either way.
            const Json sound = fields.value("sound", Json::object());
            // Start-up needs the UI root, so the component is added once the tree is complete.
            builder.Defer([&object, &builder, isDebug, uiParent, sound] {
                InitialData data;
                data.UIData.UIParent = &builder.Resolve(uiParent);
                data.SoundData = ReadSoundData(sound, builder);
                // Comes last because the component is constructed with this data, which has to be
                // filled by then.
                object.AddComponent<GameBootstrapper>(isDebug, data);
            });
        });
}

// Each entry follows one pattern: AddView creates the component, plain values are set on it
// directly, and links to other objects go through BindLater. The setters capture the view by
// reference, which stays good after the entry returns because it refers to the component and not
// to a local.
void RegisterViews(engine::ComponentRegistry& registry) {
    registry.Register(
        "GameLoadView", [](SceneObject& object, const Json& fields, TemplateBuilder& builder) {
            GameLoadView& view = AddView<GameLoadView>(object, builder);
            view.SetLoadingCurve(CurveField(fields, "loadingCurve"));
            // The progress bar is required: a template without the field, or with a path to an
            // object that has no Slider, fails to build.
            BindLater<engine::Slider>(fields, "progressBar", builder,
                                      [&view](engine::Slider& bar) { view.SetProgressBar(&bar); });
        });
    registry.Register(
        "MenuView", [](SceneObject& object, const Json& fields, TemplateBuilder& builder) {
            MenuView& view = AddView<MenuView>(object, builder);
            BindLater<engine::Button>(fields, "playButton", builder,
                                      [&view](engine::Button& play) { view.SetPlayButton(&play); });
            BindLater<engine::Button>(
                fields, "settingsButton", builder,
                [&view](engine::Button& settings) { view.SetSettingsButton(&settings); });
        });
    registry.Register("SettingsPopUp", [](SceneObject& object, const Json& fields,
                                          TemplateBuilder& builder) {
        SettingsPopUp& view = AddView<SettingsPopUp>(object, builder);
        AddPopUpFields(view, fields, builder);
        // Required, unlike the two buttons below.
        BindLater<engine::Button>(fields, "closeButton", builder,
                                  [&view](engine::Button& b) { view.SetCloseButton(&b); });
        // Home and restart are optional, so one pop-up type serves templates with and without
        // them. The test is needed because BindLater refuses an absent field. It asks only whether
        // the key is there: leaving "homeButton" out skips the binding, while "homeButton": ""
        // still reaches BindLater and throws.
        if (fields.contains("homeButton")) {
            BindLater<engine::Button>(fields, "homeButton", builder,
                                      [&view](engine::Button& b) { view.BindHomeButton(b); });
        }
        if (fields.contains("restartButton")) {
            BindLater<engine::Button>(fields, "restartButton", builder,
                                      [&view](engine::Button& b) { view.BindRestartButton(b); });
        }
    });
}

}  // namespace

// Gathers the registrations of the engine, the tarnivo library and the game in one registry. The
// physics world goes only to the map and train registrations.
void RegisterGameComponents(engine::ComponentRegistry& registry, engine::PhysicsWorld& physics) {
    engine::RegisterUiComponents(registry);
    engine::RegisterAudioComponents(registry);
    engine::RegisterFxComponents(registry);
    engine::RegisterMapComponents(registry, physics);
    tarnivo::RegisterTarnivoComponents(registry);
    RegisterBoxComponents(registry);
    RegisterTrainComponents(registry, physics);
    RegisterWorldComponents(registry);
    RegisterServiceComponents(registry);
    RegisterBootstrapper(registry);
    RegisterViews(registry);
}

}  // namespace game
