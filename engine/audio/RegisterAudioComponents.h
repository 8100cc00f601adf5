// RegisterAudioComponents: the template name of the audio components.
#pragma once

namespace engine {

class ComponentRegistry;

// Registers "AudioSource" (no fields).
void RegisterAudioComponents(ComponentRegistry& registry);

}  // namespace engine
