// SilentAudioPlayer: clips are read as WAV files for their duration; voices never sound.
#include "engine/audio/SilentAudioPlayer.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioVoice.h"
#include "engine/audio/WavFile.h"

namespace engine {
namespace {

class SilentVoice final : public AudioVoice {
public:
    void Play(const AudioClip&) override {}
    void Stop() override {}
    // Stays false even right after Play, so code that polls for the end of a sound finds it
    // already over.
    bool IsPlaying() const override { return false; }
};

}  // namespace

std::unique_ptr<AudioClip> SilentAudioPlayer::LoadClip(const std::filesystem::path& file,
                                                       std::string* error) {
    const auto wav = WavFile::Read(file, error);
    // WavFile::Read has by now put the reason in `error` if one was given, so the null result is
    // all that is left to pass on.
    if (!wav) {
        return nullptr;
    }
    return std::make_unique<AudioClip>(file, wav->Duration());
}

std::unique_ptr<AudioVoice> SilentAudioPlayer::CreateVoice() {
    return std::make_unique<SilentVoice>();
}

}  // namespace engine
