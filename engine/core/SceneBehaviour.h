// SceneBehaviour: base of every component; the scene calls its hooks through the object's life.
#pragma once

#include <cstdint>

namespace engine {

class Collider;
class Scene;
class SceneObject;
class Transform;

class SceneBehaviour {
public:
    SceneBehaviour() = default;
    SceneBehaviour(const SceneBehaviour&) = delete;
    SceneBehaviour& operator=(const SceneBehaviour&) = delete;
    virtual ~SceneBehaviour() = default;

    SceneObject& Object() const { return *object_; }
    Transform& GetTransform() const;
    Scene& GetScene() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // Hooks, in the order an object meets them. OnCreate runs when the component is added to
    // an active object, or else at the object's first activation; OnDestroy only follows
    // an OnCreate.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    // The base does nothing and tells the scene so, which then stops calling it; an override must
    // therefore not call SceneBehaviour::Update.
    virtual void Update();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    // The application went to the background (true) or came back (false).
    virtual void OnApplicationPause(bool) {}

private:
    friend class SceneObject;
    friend class Scene;

    SceneObject* object_ = nullptr;
    std::uint64_t order_ = 0;  // registration order in its scene
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    bool skipsUpdate_ = false;  // its Update is the base one
    bool inUpdateList_ = false;
};

}  // namespace engine
