// ParticleSystem: playback of a world-space emitter and its children.
#include "engine/fx/ParticleSystem.h"

#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

template <class Action>
void ParticleSystem::ForEach(bool withChildren, Action action) {
    if (!withChildren) {
        action(*this);
        return;
    }
    // Gathered into a list kept between calls, so stopping a pooled train's smoke allocates
    // nothing once the list has grown to the tree.
    tree_.clear();
    Object().GetComponentsInChildren(tree_, true);
    for (ParticleSystem* system : tree_) {
        action(*system);
    }
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& s) { s.playing_ = true; });
}

void ParticleSystem::Stop(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& s) { s.playing_ = false; });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& s) { s.simulation_.Clear(); });
}

void ParticleSystem::OnEnable() {
    if (playOnAwake_) {
        playing_ = true;
    }
}

void ParticleSystem::Update() {
    simulation_.Step(GetScene().Time().deltaTime, playing_);
}

}  // namespace engine
