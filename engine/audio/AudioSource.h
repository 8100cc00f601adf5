// AudioSource: a component that plays one clip at a time on a voice of its own. Disabling it
// stops what it plays.
#pragma once

#include <memory>

#include "engine/audio/AudioVoice.h"
#include "engine/core/SceneBehaviour.h"

namespace engine {

class AudioClip;

class AudioSource : public SceneBehaviour {
public:
    // Plays the clip once, cutting off what this source played before.
    void PlayOneShot(const AudioClip& clip);
    void Stop();
    bool IsPlaying() const;

    void OnDisable() override;
    void OnDestroy() override;

private:
    // Taken from the installed player on the first play.
    std::unique_ptr<AudioVoice> voice_;
};

}  // namespace engine
