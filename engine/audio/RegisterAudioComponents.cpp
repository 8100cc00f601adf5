// RegisterAudioComponents: the "AudioSource" template factory.
#include "engine/audio/RegisterAudioComponents.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TemplateBuilder.h"
#include "engine/core/TemplateFields.h"

namespace engine {

void RegisterAudioComponents(ComponentRegistry& registry) {
    registry.Register("AudioSource", [](SceneObject& object, const Json& fields, TemplateBuilder&) {
        TemplateFields::OnlyKnown(fields, {});
        object.AddComponent<AudioSource>();
    });
}

}  // namespace engine
