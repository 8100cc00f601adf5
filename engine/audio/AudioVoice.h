// AudioVoice: one channel of an AudioPlayer; it plays one clip at a time.
#pragma once

namespace engine {

class AudioClip;

class AudioVoice {
public:
    AudioVoice() = default;
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;
    virtual ~AudioVoice() = default;

    // Plays the clip once from its start, cutting off what the voice played before. The clip
    // must come from the same player; destroying it ends its playback.
    virtual void Play(const AudioClip& clip) = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying() const = 0;
};

}  // namespace engine
