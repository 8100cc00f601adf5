// ServiceComponents: the template names and fields of the sound and setting components, and the
// sound record of the bootstrapper's fields.
#pragma once

#include "engine/core/Json.h"
#include "game/services/SoundData.h"

namespace engine {
class ComponentRegistry;
class TemplateBuilder;
}  // namespace engine

namespace game {

// Registers
//   "SoundSource"     no fields; the object lists an "AudioSource" before it.
//   "SettingChanger"  "setting": "Sound" or "Haptic"; "activeSprite", "inactiveSprite": sprite
//                     names; "activeColor", "inactiveColor": the image's colour in each state
//                     (left as it is when not given); "image", "button": paths of the objects
//                     with the Image and the Button (the changer's own object when left out);
//                     "stateLabel": path of a TextLabel showing "activeText" ("ON") or
//                     "inactiveText" ("OFF"); "knob": path of a RectTransform anchored at the
//                     right end of its parent when on, the left when off (both optional).
void RegisterServiceComponents(engine::ComponentRegistry& registry);

// {"parent": path, "sourceTemplate": resource path, "sounds": [{"type": 0, "name": "Click"}]}
// read once the tree is built, so the parent path resolves. Throws engine::TemplateError naming
// the field.
SoundData ReadSoundData(const engine::Json& fields, const engine::TemplateBuilder& builder);

}  // namespace game
