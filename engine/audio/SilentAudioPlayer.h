// SilentAudioPlayer: the player where no sound device opens. It still reads every clip, so a
// missing or broken file is reported the same as with sound; its voices never play.
#pragma once

#include "engine/audio/AudioPlayer.h"

namespace engine {

class SilentAudioPlayer final : public AudioPlayer {
public:
    std::unique_ptr<AudioClip> LoadClip(const std::filesystem::path& file,
                                        std::string* error) override;
    std::unique_ptr<AudioVoice> CreateVoice() override;
};

}  // namespace engine
