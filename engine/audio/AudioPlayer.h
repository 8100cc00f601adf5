// AudioPlayer: the sound output the game plays through, without naming the library behind it
// (SDL2_mixer in the application, a silent player where there is no sound device, fakes in tests).
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class AudioClip;
class AudioVoice;

class AudioPlayer {
public:
    AudioPlayer() = default;
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;
    virtual ~AudioPlayer() = default;

    // The clip in `file`, or nullptr with `error` naming the file and the reason.
    virtual std::unique_ptr<AudioClip> LoadClip(const std::filesystem::path& file,
                                                std::string* error) = 0;
    // A voice of its own for one source. Voices and clips must not outlive the player.
    virtual std::unique_ptr<AudioVoice> CreateVoice() = 0;
};

}  // namespace engine
