// SceneObject: a named node of the scene with an active flag, a transform and components.
// Created and destroyed only through the Scene; destruction takes effect at the end of the frame.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/ObjectHandle.h"
#include "engine/core/SceneBehaviour.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class SceneObject {
public:
    SceneObject(Scene& scene, std::string name, std::uint32_t index, std::uint32_t generation);
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Scene& GetScene() const { return scene_; }
    ObjectHandle Handle() const;
    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool IsDestroyed() const { return destroyed_; }

    // Physics layer, 0 to 31.
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    SceneObject* Parent() const { return parent_; }
    // With worldPositionStays the world position is kept, otherwise the local one.
    void SetParent(SceneObject* parent, bool worldPositionStays = false);
    const std::vector<SceneObject*>& Children() const { return children_; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    // A direct child by name, or a path of names separated by '/'.
    SceneObject* Find(std::string_view path) const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->destroyed_) {
                return typed;
            }
        }
        return nullptr;
    }
    // Depth first, this object first; inactive objects are searched only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) {
            return nullptr;
        }
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (SceneObject* child : children_) {
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) {
            return;
        }
        for (const auto& c : components_) {
            if (auto* typed = dynamic_cast<T*>(c.get())) {
                out.push_back(typed);
            }
        }
        for (SceneObject* child : children_) {
            child->GetComponentsInChildren(out, includeInactive);
        }
    }
    const std::vector<std::unique_ptr<SceneBehaviour>>& Components() const { return components_; }

private:
    friend class Scene;

    void Attach(std::unique_ptr<SceneBehaviour> component);
    // Calls OnEnable or OnDisable down the subtree when its active-in-hierarchy state flips.
    void PropagateActivation(bool nowActive);
    void DetachFromParent();
    // Recomputes the cached activeInHierarchy_ down the subtree; every change of an active,
    // destroyed or parent field calls it before any hook can look.
    void RefreshActiveInHierarchy();

    Scene& scene_;
    std::string name_;
    std::uint32_t index_;
    std::uint32_t generation_;
    Transform transform_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    // Set while a destroyed object's components are told they are disabled.
    bool destroying_ = false;
    bool persistent_ = false;
    int layer_ = 0;
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    std::vector<std::unique_ptr<SceneBehaviour>> components_;
};

}  // namespace engine
