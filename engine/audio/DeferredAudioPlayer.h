// DeferredAudioPlayer: a sound device opened when a clip or voice is first asked of it, or when
// its owner says, so a start does not wait for it: a browser takes tens of milliseconds to set up
// its audio, which plays nothing before the player's first touch anyway. Clips and voices are
// the opened player's and must not outlive this one.
#pragma once

#include <functional>
#include <memory>

#include "engine/audio/AudioPlayer.h"

namespace engine {

class DeferredAudioPlayer final : public AudioPlayer {
public:
    // Called once; a player that could not open a device gives a silent one.
    using Opener = std::function<std::unique_ptr<AudioPlayer>()>;

    explicit DeferredAudioPlayer(Opener open) : open_(std::move(open)) {}

    // Opens the device unless it is open already.
    void Open();
    bool IsOpen() const { return opened_ != nullptr; }

    std::unique_ptr<AudioClip> LoadClip(const std::filesystem::path& file,
                                        std::string* error) override;
    std::unique_ptr<AudioVoice> CreateVoice() override;

private:
    Opener open_;
    std::unique_ptr<AudioPlayer> opened_;
};

}  // namespace engine
