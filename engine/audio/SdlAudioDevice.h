// SdlAudioDevice: the audio player on SDL2_mixer, one mixer channel per voice. There is no
// fallback inside SDL: without a sound device opening fails, and OpenOrSilent then gives the
// silent player with one information line.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioPlayer.h"

namespace engine {

class SdlAudioDevice final : public AudioPlayer {
public:
    // Starts SDL's audio and opens the mixer; nullptr with `error` set when that fails or a
    // device is open already. It must outlive its clips and voices, and end before SDL_Quit.
    static std::unique_ptr<SdlAudioDevice> Open(std::string* error);
    static std::unique_ptr<AudioPlayer> OpenOrSilent();

    ~SdlAudioDevice() override;

    std::unique_ptr<AudioClip> LoadClip(const std::filesystem::path& file,
                                        std::string* error) override;
    std::unique_ptr<AudioVoice> CreateVoice() override;

    // Called by the voices.
    int TakeChannel();
    void ReturnChannel(int channel);

private:
    SdlAudioDevice() = default;

    static inline bool open_ = false;
    int channelsInUse_ = 0;
    std::vector<int> freeChannels_;
};

}  // namespace engine
