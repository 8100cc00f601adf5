#include "engine/runtime/Runtime.h"

#include "engine/core/Platform.h"

namespace engine {

Runtime::Runtime(ResourceStore& resources, PreferenceStore& preferences, Device& device)
    : scenes_(scene_, resources, components_) {
    Platform::InstallResources(&resources);
    Platform::InstallPreferences(&preferences);
    Platform::InstallDevice(&device);
    Platform::InstallScenes(&scenes_);
    Platform::InstallTweens(&tweens_);
    Platform::InstallPhysics(&physics_);
}

Runtime::~Runtime() {
    // The scene's components may still reach the platform while they are destroyed.
    scene_.DestroyNonPersistent();
    for (SceneObject* root : std::vector<SceneObject*>(scene_.Roots())) {
        scene_.Destroy(*root);
    }
    scene_.FlushDestroyed();
    Platform::InstallPhysics(nullptr);
    Platform::InstallTweens(nullptr);
    Platform::InstallScenes(nullptr);
    Platform::InstallDevice(nullptr);
    Platform::InstallPreferences(nullptr);
    Platform::InstallResources(nullptr);
}

void Runtime::Step(float realSeconds) {
    scene_.Time().Advance(realSeconds);
    scene_.UpdateBehaviours();
    scene_.Routines().Tick();
    tweens_.Tick(scene_.Time());
    physics_.Step();
    scene_.FlushDestroyed();
    scenes_.ApplyPendingLoad();
}

}  // namespace engine
