// ServiceComponents: template factories and the sound record reader, with field checks.
#include "game/services/ServiceComponents.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TemplateBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/services/SettingChanger.h"
#include "game/services/SoundSource.h"

namespace game {
namespace {

using engine::FieldReader;
using engine::Json;
using engine::SceneObject;
using engine::TemplateBuilder;
using engine::TemplateError;

// The upper bound for a "type" index in the sound record; a SoundType with a value above
// TrainFinish would be refused.
constexpr int kLastSoundType = static_cast<int>(SoundType::TrainFinish);

void AddSoundSource(SceneObject& object, const Json& json, TemplateBuilder&) {
    FieldReader::Component(json).Finish();
    // The SoundSource keeps a reference to this component, so the AudioSource must already be on
    // the object when this factory runs.
    auto* audio = object.GetComponent<engine::AudioSource>();
    if (!audio) {
        throw TemplateError("SoundSource needs an AudioSource listed before it on its object");
    }
    object.AddComponent<SoundSource>(*audio);
}

// A path to an object that must carry a T; the changer's own object when the path is empty.
struct PartPath {
    // Empty means the changer's own object.
    std::string path;
    // The field's naming, kept from the reader so that an error raised after reading can still say
    // which field was wrong.
    std::string naming;
};

// Finds the part's object and checks that it carries a T, so a wrong path fails while the view is
// built and not as a switch that silently shows nothing. The object's handle is returned, not the
// component, because SettingChanger looks the component up again at each use.
template <class T>
engine::ObjectHandle ObjectWith(SceneObject& own, const PartPath& part, const char* component,
                                const TemplateBuilder& builder) {
    SceneObject& object = part.path.empty() ? own : builder.Resolve(part.path);
    if (!object.GetComponent<T>()) {
        throw TemplateError(part.naming + ": no " + component + " on \"" + object.Name() + "\"");
    }
    return object.Handle();
}

// Works in two steps: the fields are read and checked at once, while the paths are resolved and
// the component added in the deferred part. A mistyped field is thus reported before any path is
// looked up.
void AddSettingChanger(SceneObject& object, const Json& json, TemplateBuilder& builder) {
    FieldReader fields = FieldReader::Component(json);
    fields.Require("setting");
    const SettingType type =
        fields.Choice("setting", SettingType::Sound,
                      {{"Sound", SettingType::Sound}, {"Haptic", SettingType::Haptic}});
    SettingChanger::Looks looks;
    looks.ActiveSprite = fields.Text("activeSprite");
    looks.InactiveSprite = fields.Text("inactiveSprite");
    // The colour is set only when the field is present; an empty optional tells UpdateDisplay to
    // leave the image's colour alone. Always calling ColorValue with its white fallback would turn
    // such images white.
    if (fields.Has("activeColor")) {
        looks.ActiveColor = fields.ColorValue("activeColor", engine::Color::White());
    }
    if (fields.Has("inactiveColor")) {
        looks.InactiveColor = fields.ColorValue("inactiveColor", engine::Color::White());
    }
    // The fallbacks are the defaults already in Looks, so a template without these fields gets
    // "ON" and "OFF".
    looks.ActiveText = fields.Text("activeText", looks.ActiveText);
    looks.InactiveText = fields.Text("inactiveText", looks.InactiveText);
    const PartPath image{fields.Text("image"), fields.Naming("image")};
    const PartPath button{fields.Text("button"), fields.Naming("button")};
    const PartPath stateLabel{fields.Text("stateLabel"), fields.Naming("stateLabel")};
    const PartPath knob{fields.Text("knob"), fields.Naming("knob")};
    fields.Finish();
    // Deferred because a path may name an object that is not built yet. The object and the builder
    // are captured by reference and must still exist when this runs; the looks and paths are
    // locals of the factory, so the lambda holds its own.
    builder.Defer([&object, &builder, type, looks = std::move(looks), image, button, stateLabel,
                   knob] {
        const engine::ObjectHandle imageObject =
            ObjectWith<engine::Image>(object, image, "Image", builder);
        const engine::ObjectHandle buttonObject =
            ObjectWith<engine::Button>(object, button, "Button", builder);
        SettingChanger::Marks marks;
        // For the two marks an empty path means there is none, so it must not reach ObjectWith,
        // which would take the changer's own object instead, as it does for the image and the
        // button.
        if (!stateLabel.path.empty()) {
            marks.StateLabel =
                ObjectWith<engine::TextLabel>(object, stateLabel, "TextLabel", builder);
        }
        if (!knob.path.empty()) {
            marks.Knob = ObjectWith<engine::RectTransform>(object, knob, "RectTransform", builder);
        }
        object.AddComponent<SettingChanger>(type, imageObject, buttonObject, looks, marks);
    });
}

// Reads one entry of "sounds". The index is held to 0 through kLastSoundType before the cast, so
// the cast cannot exceed the last sound type, and an empty name is refused here, not at the first
// play.
SoundOption ReadSoundOption(FieldReader& entry) {
    entry.Require("type");
    const int type = entry.Index("type", 0, kLastSoundType);
    entry.Require("name");
    const std::string name = entry.Text("name");
    if (name.empty()) {
        entry.Fail("name", "needs a clip name, found an empty text");
    }
    entry.Finish();
    return SoundOption{static_cast<SoundType>(type), name};
}

}  // namespace

void RegisterServiceComponents(engine::ComponentRegistry& registry) {
    registry.Register("SoundSource", AddSoundSource);
    registry.Register("SettingChanger", AddSettingChanger);
}

SoundData ReadSoundData(const Json& json, const TemplateBuilder& builder) {
    FieldReader fields(json, "sound data");
    SoundData data;
    const std::string parent = fields.Text("parent");
    if (!parent.empty()) {
        data.Parent = builder.Resolve(parent).Handle();
    }
    fields.Require({"sourceTemplate", "sounds"});
    data.SourceTemplate = fields.Text("sourceTemplate");
    if (data.SourceTemplate.empty()) {
        fields.Fail("sourceTemplate", "needs a template's resource path, found an empty text");
    }
    // Entries keep their order and a repeated type is not refused; GetSound returns the first
    // match, so of two entries with type 0 the later one is never found.
    for (FieldReader& entry : fields.Entries("sounds")) {
        data.Sounds.push_back(ReadSoundOption(entry));
    }
    fields.Finish();
    return data;
}

}  // namespace game
