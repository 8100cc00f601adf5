// SoundSource: follows the sound setting; switching off stops, switching on resumes nothing.
#include "game/services/SoundSource.h"

#include "engine/audio/AudioSource.h"
#include "game/core/HandlerContainer.h"
#include "game/services/ISoundHandler.h"

namespace game {

// Has to run before the first PlayClip, which plays nothing while handler_ is null.
void SoundSource::Initialize() {
    handler_ = HandlerContainer::Container().Get<ISoundHandler>();
    handler_->ONStatusChanged.Subscribe({this, &SoundSource::HandlerStatusChanged});
}

void SoundSource::PlayClip(const engine::AudioClip& clip) {
    if (!handler_ || !handler_->IsActive()) {
        return;
    }
    if (source_.IsPlaying()) {
        source_.Stop();
    }
    source_.PlayOneShot(clip);
}

void SoundSource::HandlerStatusChanged(bool status) {
    // Only a change to off acts here; a clip cut off is not remembered.
    if (!status && source_.IsPlaying()) {
        source_.Stop();
    }
}

void SoundSource::OnDestroy() {
    // Null when Initialize never ran. The setting outlives this source, so a subscription left
    // behind would call into a destroyed object at the next flip.
    if (handler_) {
        handler_->ONStatusChanged.Unsubscribe({this, &SoundSource::HandlerStatusChanged});
        handler_ = nullptr;
    }
}

}  // namespace game
