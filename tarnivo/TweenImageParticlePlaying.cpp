// TweenImageParticlePlaying: reading and writing its target.
#include "tarnivo/TweenImageParticlePlaying.h"

namespace tarnivo {

// Maps a bool onto the play state of a UI particle emitter. A write calls Play or Stop only when
// the state differs, so writing true on every update does not restart a running emitter.
bool TweenImageParticlePlaying::Current() const {
    const engine::UiParticleEmitter* emitter = Target.Get();
    return !emitter || emitter->IsPlaying();
}

void TweenImageParticlePlaying::SetCurrent(bool playing) {
    engine::UiParticleEmitter* emitter = Target.Get();
    if (!emitter) {
        return;
    }
    if (playing && !emitter->IsPlaying()) {
        emitter->Play();
    } else if (!playing && emitter->IsPlaying()) {
        emitter->Stop();
    }
}

void TweenImageParticlePlaying::Read(FieldReader& fields) {
    TweenBool::Read(fields);
    fields.Read("withChildren", WithChildren);
}

}  // namespace tarnivo
