// TweenParticleSystemPlaying: a step that starts or stops a particle system.
#pragma once

#include "engine/fx/ParticleSystem.h"
#include "tarnivo/StepKindInfo.h"
#include "tarnivo/TweenBool.h"

namespace tarnivo {

class TweenParticleSystemPlaying : public TweenBool<engine::ParticleSystem> {
public:
    static constexpr StepKindInfo Info{"TweenParticleSystemPlaying",
                                       "Miscellaneous/Particle System Playing",
                                       "Particle System Playing"};
    const StepKindInfo& Kind() const override { return Info; }

    // Passed to the particle system's Play and Stop.
    bool WithChildren = true;

    // A missing particle system reads true.
    bool Current() const override;
    // True starts it unless it plays; false stops it if it plays.
    void SetCurrent(bool playing) override;
    void ResetToInitialState() override {}
    void Read(FieldReader& fields) override;
};

}  // namespace tarnivo
