// TweenParticleSystemPlaying: reading and writing its target.
#include "tarnivo/TweenParticleSystemPlaying.h"

namespace tarnivo {

// Maps a bool onto the play state of a particle system, handing WithChildren to Play and Stop.
// Because a write acts only on a difference, WithChildren has no effect when the system is already
// in the requested state.
bool TweenParticleSystemPlaying::Current() const {
    const engine::ParticleSystem* system = Target.Get();
    return !system || system->IsPlaying();
}

void TweenParticleSystemPlaying::SetCurrent(bool playing) {
    engine::ParticleSystem* system = Target.Get();
    if (!system) {
        return;
    }
    if (playing && !system->IsPlaying()) {
        system->Play(WithChildren);
    } else if (!playing && system->IsPlaying()) {
        system->Stop(WithChildren);
    }
}

void TweenParticleSystemPlaying::Read(FieldReader& fields) {
    TweenBool::Read(fields);
    fields.Read("withChildren", WithChildren);
}

}  // namespace tarnivo
