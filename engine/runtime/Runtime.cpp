// Runtime: installs the platform, steps the frame and draws it.
#include "engine/runtime/Runtime.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Platform.h"

namespace engine {

// The scene manager takes references to the scene and the component registry, which works because
// the header declares both before it and members are built in that order.
Runtime::Runtime(ResourceStore& resources, PreferenceStore& preferences, Device& device)
    : resources_(resources), scenes_(scene_, resources, components_) {
    Platform::InstallResources(&resources);
    Platform::InstallPreferences(&preferences);
    Platform::InstallDevice(&device);
    Platform::InstallScenes(&scenes_);
    Platform::InstallTweens(&tweens_);
    Platform::InstallPhysics(&physics_);
    Platform::InstallMouse(&mouse_);
    Platform::InstallRoutineFrames(&scene_.Routines().Frames());
}

Runtime::~Runtime() {
    // World renderers go first, while their renderers, the art and the scene they drew from still
    // exist.
    worlds_.clear();
    // The scene's components may still reach the platform while they are destroyed.
    scene_.DestroyNonPersistent();
    // Loops over a copy, so a change to the scene's own list of roots cannot upset the loop.
    for (SceneObject* root : std::vector<SceneObject*>(scene_.Roots())) {
        scene_.Destroy(*root);
    }
    scene_.FlushDestroyed();
    Platform::InstallRoutineFrames(nullptr);
    Platform::InstallMouse(nullptr);
    Platform::InstallPhysics(nullptr);
    Platform::InstallTweens(nullptr);
    Platform::InstallScenes(nullptr);
    Platform::InstallDevice(nullptr);
    Platform::InstallPreferences(nullptr);
    Platform::InstallResources(nullptr);
}

void Runtime::UsePreferences(PreferenceStore& preferences) {
    Platform::InstallPreferences(&preferences);
}

void Runtime::Step(float realSeconds) {
    // The clock moves first, so behaviours such as PathFollower and then the tweens use this
    // frame's delta.
    scene_.Time().Advance(realSeconds);
    scene_.UpdateBehaviours();
    scene_.Routines().Tick();
    tweens_.Tick(scene_.Time());
    // Runs after behaviours, routines and tweens, so contacts are taken from where these left
    // things.
    physics_.Step();
    scene_.FlushDestroyed();
    scenes_.ApplyPendingLoad();
    mouse_.EndFrame();
}

void Runtime::Draw(Renderer& renderer) {
    auto world = std::find_if(worlds_.begin(), worlds_.end(),
                              [&renderer](const auto& w) { return &w->Target() == &renderer; });
    if (world == worlds_.end()) {
        // LoadArt sets the flag even when it fails, so unreadable art is logged once, not every
        // frame.
        if (!artTried_) {
            std::string error;
            if (!LoadArt(&error)) {
                Log::Error("art: " + error + "; the world is drawn without it");
            }
        }
        worlds_.push_back(std::make_unique<WorldRenderer>(renderer, Art()));
        // push_back may reallocate the vector, so the iterator is taken anew.
        world = worlds_.end() - 1;
    }
    (*world)->Draw(scene_);
    ui_.Draw(renderer);
}

bool Runtime::LoadArt(std::string* error) {
    artTried_ = true;
    art_ = ArtBook::Load(resources_, error);
    return art_.has_value();
}

const WorldRenderer* Runtime::WorldOf(const Renderer& renderer) const {
    for (const auto& world : worlds_) {
        if (&world->Target() == &renderer) {
            return world.get();
        }
    }
    return nullptr;
}

// Worlds are matched by address, so an entry left behind could be mistaken for a later renderer's
// at the same address. Does nothing for a renderer never drawn into.
void Runtime::ReleaseRenderer(const Renderer& renderer) {
    std::erase_if(worlds_, [&renderer](const auto& w) { return &w->Target() == &renderer; });
}

}  // namespace engine
