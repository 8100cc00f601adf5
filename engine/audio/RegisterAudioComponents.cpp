// RegisterAudioComponents: the "AudioSource" template factory.
#include "engine/audio/RegisterAudioComponents.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TemplateBuilder.h"

namespace engine {

// The reader is finished without reading a field, as the component takes none. Adding the source
// takes no voice yet; that happens at its first PlayOneShot.
void RegisterAudioComponents(ComponentRegistry& registry) {
    registry.Register("AudioSource", [](SceneObject& object, const Json& fields, TemplateBuilder&) {
        FieldReader::Component(fields).Finish();
        object.AddComponent<AudioSource>();
    });
}

}  // namespace engine
