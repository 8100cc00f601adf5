// RegisterAdsComponents: the overlay's factory, binding its widgets by path.
#include "engine/ads/RegisterAdsComponents.h"

#include "engine/ads/MediationDebuggerOverlay.h"
#include "engine/ads/RewardedVideoOverlay.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/TemplateReferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"

namespace engine {
namespace {

// Turns the JSON of two template components into overlays on a scene object. RegisterAdsComponents
// files each factory under its component name; a factory adds its component, then has
// TemplateReferences resolve the widgets named by the JSON fields and pass each one to the overlay
// through a callback. The callbacks refer to the component itself and not to the factory's locals,
// so they depend on the component's lifetime.
void AddRewardedVideoOverlay(SceneObject& object, const Json& json, TemplateBuilder& builder) {
    FieldReader fields = FieldReader::Component(json);
    RewardedVideoOverlay& overlay = object.AddComponent<RewardedVideoOverlay>();
    TemplateReferences::BindComponent<TextLabel>(
        object, fields, "countdownLabel", builder, "TextLabel",
        [&overlay](TextLabel& label) { overlay.SetCountdownLabel(&label); });
    TemplateReferences::BindComponent<Button>(
        object, fields, "closeButton", builder, "Button",
        [&overlay](Button& button) { overlay.BindCloseButton(button); });
    TemplateReferences::BindComponent<Button>(
        object, fields, "videoButton", builder, "Button",
        [&overlay](Button& button) { overlay.BindVideoButton(button); });
    fields.Finish();
}

void AddMediationDebuggerOverlay(SceneObject& object, const Json& json, TemplateBuilder& builder) {
    FieldReader fields = FieldReader::Component(json);
    MediationDebuggerOverlay& debugger = object.AddComponent<MediationDebuggerOverlay>();
    // The labels arrive together as one vector, and its order matters: Show pairs the first line
    // with the first label, the second with the second, and so on.
    TemplateReferences::BindComponents<TextLabel>(
        object, fields, "lines", builder, "TextLabel",
        [&debugger](std::vector<TextLabel*> labels) { debugger.SetLines(std::move(labels)); });
    TemplateReferences::BindComponent<Button>(
        object, fields, "closeButton", builder, "Button",
        [&debugger](Button& button) { debugger.BindCloseButton(button); });
    fields.Finish();
}

}  // namespace

// These strings are the link between template data and the factories, so renaming one means
// changing the templates that use it.
void RegisterAdsComponents(ComponentRegistry& registry) {
    registry.Register("RewardedVideoOverlay", AddRewardedVideoOverlay);
    registry.Register("MediationDebuggerOverlay", AddMediationDebuggerOverlay);
}

}  // namespace engine
