/*
 * Forwards clips and voices to one inner player, which the first request or an early Open creates
 * and later calls reuse.
 */
#include "engine/audio/DeferredAudioPlayer.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioVoice.h"
#include "engine/audio/SilentAudioPlayer.h"

namespace engine {

void DeferredAudioPlayer::Open() {
    if (opened_) {
        return;
    }
    opened_ = open_ ? open_() : nullptr;
    // An empty opener or a null result ends in silence, so callers can dereference opened_.
    if (!opened_) {
        opened_ = std::make_unique<SilentAudioPlayer>();
    }
}

std::unique_ptr<AudioClip> DeferredAudioPlayer::LoadClip(const std::filesystem::path& file,
                                                         std::string* error) {
    Open();
    return opened_->LoadClip(file, error);
}

std::unique_ptr<AudioVoice> DeferredAudioPlayer::CreateVoice() {
    Open();
    return opened_->CreateVoice();
}

}  // namespace engine
