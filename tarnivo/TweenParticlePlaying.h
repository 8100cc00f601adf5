// TweenParticlePlaying: the two step kinds that start and stop a particle emitter, one for a
// particle system and one for a UI particle emitter, and the property they share.
#pragma once

#include <type_traits>

#include "engine/fx/ParticleSystem.h"
#include "engine/fx/UiParticleEmitter.h"
#include "tarnivo/FieldReader.h"
#include "tarnivo/StepKindInfo.h"
#include "tarnivo/TweenBool.h"
#include "tarnivo/TweenProperty.h"

namespace tarnivo {

// Whether the emitter plays; a missing emitter reads true.
template <class Emitter>
struct EmitterPlaying {
    using Object = Emitter;

    // Passed to a particle system's Play and Stop. A UI emitter has no children to pass it to;
    // there it is kept for the authoring tools.
    bool WithChildren = true;

    static bool Missing() { return true; }
    static bool Get(const Emitter& emitter) { return emitter.IsPlaying(); }
    // True starts the emitter unless it plays; false stops it if it plays.
    void Set(Emitter& emitter, bool playing) const {
        if (playing && !emitter.IsPlaying()) {
            Start(emitter);
        } else if (!playing && emitter.IsPlaying()) {
            Stop(emitter);
        }
    }
    void ReadFields(FieldReader& fields) { fields.Read("withChildren", WithChildren); }

private:
    static constexpr bool kHasChildren = std::is_same_v<Emitter, engine::ParticleSystem>;

    void Start(Emitter& emitter) const {
        if constexpr (kHasChildren) {
            emitter.Play(WithChildren);
        } else {
            emitter.Play();
        }
    }
    void Stop(Emitter& emitter) const {
        if constexpr (kHasChildren) {
            emitter.Stop(WithChildren);
        } else {
            emitter.Stop();
        }
    }
};

struct ParticleSystemPlaying : EmitterPlaying<engine::ParticleSystem> {
    static constexpr StepKindInfo Info{"TweenParticleSystemPlaying",
                                       "Miscellaneous/Particle System Playing",
                                       "Particle System Playing"};
};
using TweenParticleSystemPlaying = TweenProperty<TweenBool, ParticleSystemPlaying>;

struct UiParticlePlaying : EmitterPlaying<engine::UiParticleEmitter> {
    static constexpr StepKindInfo Info{"TweenImageParticlePlaying",
                                       "Miscellaneous/UI Particle Playing", "UI Particle Playing"};
};
using TweenImageParticlePlaying = TweenProperty<TweenBool, UiParticlePlaying>;

}  // namespace tarnivo
