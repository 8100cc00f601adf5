// ParticleSystem: a world-space particle emitter on a scene object. Playing emits; stopping
// ends emission and lets the live particles run out; clearing removes them.
#pragma once

#include <vector>

#include "engine/core/SceneBehaviour.h"
#include "engine/fx/ParticleSimulation.h"

namespace engine {

class ParticleSystem : public SceneBehaviour {
public:
    // With `withChildren` the particle systems of the object's children (active or not) follow.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    void Clear(bool withChildren = true);
    bool IsPlaying() const { return playing_; }
    // Playing, or particles still alive.
    bool IsAlive() const { return playing_ || !simulation_.Particles().empty(); }

    // Starts playing each time the object becomes active.
    bool PlayOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

    ParticleSimulation& Simulation() { return simulation_; }
    const ParticleSimulation& Simulation() const { return simulation_; }

    void OnEnable() override;
    void Update() override;

private:
    template <class Action>
    void ForEach(bool withChildren, Action action);

    ParticleSimulation simulation_;
    std::vector<ParticleSystem*> tree_;  // this system and those below it, while ForEach runs
    bool playing_ = false;
    bool playOnAwake_ = false;
};

}  // namespace engine
