// Runtime: one run of the engine: the scene and the systems that move it, stepped one
// fixed frame at a time. It installs itself as the platform the game reaches by static calls.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ArtBook.h"
#include "engine/render/WorldRenderer.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Mouse.h"
#include "engine/ui/UiSystem.h"

namespace engine {

class Device;
class PreferenceStore;
class Renderer;
class ResourceStore;

class Runtime {
public:
    // The stores and the device must outlive the runtime.
    Runtime(ResourceStore& resources, PreferenceStore& preferences, Device& device);
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;
    ~Runtime();

    // The store the platform hands out from now on, which must outlive the runtime: a run
    // checks its templates on a scratch store before it opens the player's.
    void UsePreferences(PreferenceStore& preferences);

    Scene& GetScene() { return scene_; }
    SceneManager& Scenes() { return scenes_; }
    ComponentRegistry& Components() { return components_; }
    TweenEngine& Tweens() { return tweens_; }
    PhysicsWorld& Physics() { return physics_; }
    UiSystem& Ui() { return ui_; }
    // The device's mouse, fed by the window's events or by a test; absent until then.
    Mouse& GetMouse() { return mouse_; }
    const FrameTime& Time() const { return scene_.Time(); }
    void SetTimeScale(float scale) { scene_.Time().timeScale = scale; }

    // One frame of `realSeconds`: components, routines, tweens, trigger contacts, then
    // end-of-frame destruction and any requested scene load; the mouse's edges end with it.
    void Step(float realSeconds = FrameTime::kFixedStep);
    // A pointer event in canvas pixels, before the frame's Step.
    void Pointer(const PointerEvent& event) { ui_.Dispatch(event); }
    void ApplicationPause(bool paused) { scene_.BroadcastApplicationPause(paused); }

    // The frame as it stands: the world through the scene's WorldCamera, the UI over it. Each
    // renderer keeps its own picture of the tracks, so a renderer drawn into must outlive the
    // runtime or be let go with ReleaseRenderer before it goes.
    void Draw(Renderer& renderer);
    void ReleaseRenderer(const Renderer& renderer);

    // Reads the drawn art from the assets for the renderers made from now on; false with
    // `error` naming the file and the field. The first Draw reads it when nobody has, and
    // draws shapes without it, logged, when it cannot be read.
    bool LoadArt(std::string* error);
    const ArtBook* Art() const { return art_ ? &*art_ : nullptr; }
    // The world renderer drawing into `renderer`, or null before its first frame.
    const WorldRenderer* WorldOf(const Renderer& renderer) const;

private:
    ResourceStore& resources_;
    ComponentRegistry components_;
    // Before the scene, so the colliders leave the world while it still exists.
    PhysicsWorld physics_;
    Scene scene_;
    SceneManager scenes_;
    TweenEngine tweens_;
    UiSystem ui_{scene_};
    Mouse mouse_;
    std::optional<ArtBook> art_;
    bool artTried_ = false;
    std::vector<std::unique_ptr<WorldRenderer>> worlds_;
};

}  // namespace engine
