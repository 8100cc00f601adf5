// ServiceComponents: template factories and the sound record reader, with field checks.
#include "game/services/ServiceComponents.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TemplateBuilder.h"
#include "engine/core/TemplateFields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/services/SettingChanger.h"
#include "game/services/SoundSource.h"

namespace game {
namespace {

using engine::Json;
using engine::SceneObject;
using engine::TemplateBuilder;
using engine::TemplateError;

constexpr int kLastSoundType = static_cast<int>(SoundType::TrainFinish);

void AddSoundSource(SceneObject& object, const Json& fields, TemplateBuilder&) {
    engine::TemplateFields::OnlyKnown(fields, {});
    auto* audio = object.GetComponent<engine::AudioSource>();
    if (!audio) {
        throw TemplateError("SoundSource needs an AudioSource listed before it on its object");
    }
    object.AddComponent<SoundSource>(*audio);
}

// The object at the path in `key` (the changer's own when absent), which must carry a T.
template <class T>
engine::ObjectHandle ObjectWith(SceneObject& own, const std::string& path, const char* key,
                                const char* component, const TemplateBuilder& builder) {
    SceneObject& object = path.empty() ? own : builder.Resolve(path);
    if (!object.GetComponent<T>()) {
        throw TemplateError(std::string("SettingChanger field \"") + key + "\": no " + component +
                            " on \"" + object.Name() + "\"");
    }
    return object.Handle();
}

void AddSettingChanger(SceneObject& object, const Json& fields, TemplateBuilder& builder) {
    engine::TemplateFields::OnlyKnown(
        fields, {"setting", "activeSprite", "inactiveSprite", "image", "button"});
    if (!fields.contains("setting")) {
        throw TemplateError("SettingChanger field \"setting\" is missing");
    }
    const SettingType type = engine::TemplateFields::Choice(
        fields, "setting", SettingType::Sound,
        {{"Sound", SettingType::Sound}, {"Haptic", SettingType::Haptic}});
    std::string active = TemplateBuilder::Text(fields, "activeSprite", "");
    std::string inactive = TemplateBuilder::Text(fields, "inactiveSprite", "");
    const std::string image = TemplateBuilder::Text(fields, "image", "");
    const std::string button = TemplateBuilder::Text(fields, "button", "");
    builder.Defer([&object, &builder, type, active = std::move(active),
                   inactive = std::move(inactive), image, button] {
        const engine::ObjectHandle imageObject =
            ObjectWith<engine::Image>(object, image, "image", "Image", builder);
        const engine::ObjectHandle buttonObject =
            ObjectWith<engine::Button>(object, button, "button", "Button", builder);
        object.AddComponent<SettingChanger>(type, imageObject, buttonObject, active, inactive);
    });
}

SoundOption ReadSoundOption(const Json& entry, std::size_t index) {
    const std::string where = "field \"sounds\" entry " + std::to_string(index);
    if (!entry.is_object()) {
        throw TemplateError(where + " is not a JSON object");
    }
    try {
        engine::TemplateFields::OnlyKnown(entry, {"name"});
    } catch (const TemplateError& e) {
        throw TemplateError(where + ": " + e.what());
    }
    const auto type = entry.find("type");
    if (type == entry.end() || !type->is_number_integer() || type->get<int>() < 0 ||
        type->get<int>() > kLastSoundType) {
        throw TemplateError(where + ": \"type\" is not a sound type number from 0 to " +
                            std::to_string(kLastSoundType));
    }
    const auto name = entry.find("name");
    if (name == entry.end() || !name->is_string() || name->get<std::string>().empty()) {
        throw TemplateError(where + ": \"name\" is not a clip name");
    }
    return SoundOption{static_cast<SoundType>(type->get<int>()), name->get<std::string>()};
}

}  // namespace

void RegisterServiceComponents(engine::ComponentRegistry& registry) {
    registry.Register("SoundSource", AddSoundSource);
    registry.Register("SettingChanger", AddSettingChanger);
}

SoundData ReadSoundData(const Json& fields, const TemplateBuilder& builder) {
    if (!fields.is_object()) {
        throw TemplateError("the sound data is not a JSON object");
    }
    for (const auto& [key, value] : fields.items()) {
        if (key != "parent" && key != "sourceTemplate" && key != "sounds") {
            throw TemplateError("unknown sound data field \"" + key + "\"");
        }
    }
    SoundData data;
    const std::string parent = TemplateBuilder::Text(fields, "parent", "");
    if (!parent.empty()) {
        data.Parent = builder.Resolve(parent).Handle();
    }
    data.SourceTemplate = TemplateBuilder::Text(fields, "sourceTemplate", "");
    if (data.SourceTemplate.empty()) {
        throw TemplateError("sound data field \"sourceTemplate\" is missing");
    }
    const auto sounds = fields.find("sounds");
    if (sounds == fields.end() || !sounds->is_array()) {
        throw TemplateError("sound data field \"sounds\" is not a list");
    }
    for (std::size_t i = 0; i < sounds->size(); ++i) {
        data.Sounds.push_back(ReadSoundOption((*sounds)[i], i));
    }
    return data;
}

}  // namespace game
