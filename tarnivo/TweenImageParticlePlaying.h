// TweenImageParticlePlaying: a step that starts or stops a UI particle emitter.
#pragma once

#include "engine/fx/UiParticleEmitter.h"
#include "tarnivo/StepKindInfo.h"
#include "tarnivo/TweenBool.h"

namespace tarnivo {

class TweenImageParticlePlaying : public TweenBool<engine::UiParticleEmitter> {
public:
    static constexpr StepKindInfo Info{"TweenImageParticlePlaying",
                                       "Miscellaneous/UI Particle Playing", "UI Particle Playing"};
    const StepKindInfo& Kind() const override { return Info; }

    // Kept for the authoring tools; a UI emitter has no children to pass it to.
    bool WithChildren = true;

    // A missing emitter reads true.
    bool Current() const override;
    // True starts it unless it plays; false stops it if it plays.
    void SetCurrent(bool playing) override;
    void ResetToInitialState() override {}
    void Read(FieldReader& fields) override;
};

}  // namespace tarnivo
