// AudioSource: takes its voice lazily, so a source that never plays holds no mixer channel.
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioPlayer.h"
#include "engine/core/Platform.h"

namespace engine {

void AudioSource::PlayOneShot(const AudioClip& clip) {
    if (!voice_) {
        voice_ = Platform::Audio().CreateVoice();
    }
    voice_->Play(clip);
}

void AudioSource::Stop() {
    if (voice_) {
        voice_->Stop();
    }
}

bool AudioSource::IsPlaying() const {
    return voice_ && voice_->IsPlaying();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    voice_.reset();
}

}  // namespace engine
