// SceneBehaviour: base of every component; the scene calls its hooks through the object's life.
#pragma once

namespace engine {

class Collider;
class FrameTime;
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

    // Hooks, in the order an object meets them.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

private:
    friend class SceneObject;
    friend class Scene;

    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool started_ = false;
    bool destroyed_ = false;
};

}  // namespace engine
