// SoundSource: the component of the sound source template. It plays clips on the AudioSource of
// its object while the sound setting is on, and stops when the setting is switched off.
#pragma once

#include "engine/core/SceneBehaviour.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

class ISoundHandler;

class SoundSource final : public engine::SceneBehaviour {
public:
    // `source` is a component of the same object, so it lives as long as this one.
    explicit SoundSource(engine::AudioSource& source) : source_(source) {}

    // Finds the sound setting in the handler registry and listens to it. The setting must outlive
    // this source (the registry's handlers live for the whole run).
    void Initialize();
    // Plays the clip once, cutting off this source's previous clip; nothing while sound is off.
    void PlayClip(const engine::AudioClip& clip);

    void OnDestroy() override;

private:
    void HandlerStatusChanged(bool status);

    engine::AudioSource& source_;
    ISoundHandler* handler_ = nullptr;
};

}  // namespace game
