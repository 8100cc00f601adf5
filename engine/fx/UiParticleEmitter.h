// UiParticleEmitter: a particle emitter drawn on a canvas, its particles in canvas pixels
// relative to the centre of its object's rectangle.
#pragma once

#include "engine/core/SceneBehaviour.h"
#include "engine/fx/ParticleSimulation.h"

namespace engine {

class UiParticleEmitter : public SceneBehaviour {
public:
    UiParticleEmitter();

    void Play() { playing_ = true; }
    // Ends emission; the live particles run out.
    void Stop() { playing_ = false; }
    void Clear() { simulation_.Clear(); }
    bool IsPlaying() const { return playing_; }

    bool PlayOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

    ParticleSimulation& Simulation() { return simulation_; }
    const ParticleSimulation& Simulation() const { return simulation_; }

    void OnEnable() override;
    // UI effects run on unscaled time, so they keep moving under a paused game.
    void Update() override;

private:
    ParticleSimulation simulation_;
    bool playing_ = false;
    bool playOnAwake_ = false;
};

}  // namespace engine
