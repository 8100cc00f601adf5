/*
 * Keeps objects in their place in the tree and turns changes of active state into component hooks.
 * SetActive and SetParent first refresh the cached activeInHierarchy_ of the subtree;
 * PropagateActivation then walks it to call OnCreate, OnEnable or OnDisable, so the hooks see the
 * new state throughout. An object is listed either in its parent's children or in the scene's
 * roots, and the list order is its sibling order.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Scene.h"

namespace engine {

SceneObject* ObjectHandle::Get() const {
    return scene_ ? scene_->Resolve(index_, generation_) : nullptr;
}

SceneObject::SceneObject(Scene& scene, std::string name, std::uint32_t index,
                         std::uint32_t generation)
    : scene_(scene),
      name_(std::move(name)),
      index_(index),
      generation_(generation),
      transform_(*this) {}

SceneObject::~SceneObject() = default;

ObjectHandle SceneObject::Handle() const {
    return ObjectHandle(&scene_, index_, generation_);
}

void SceneObject::RefreshActiveInHierarchy() {
    const bool active =
        activeSelf_ && !destroyed_ && !destroying_ && (!parent_ || parent_->activeInHierarchy_);
    // The subtree below agrees with the old value, so it changes only when this one does.
    if (active == activeInHierarchy_) {
        return;
    }
    // Stored before the recursion, because each child computes its own state from its parent's
    // cached value.
    activeInHierarchy_ = active;
    for (SceneObject* child : children_) {
        child->RefreshActiveInHierarchy();
    }
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    // Under an inactive parent only the flag changes and no hook runs; it takes effect when the
    // parent activates.
    const bool parentActive = !parent_ || parent_->ActiveInHierarchy();
    activeSelf_ = active;
    RefreshActiveInHierarchy();
    if (parentActive && !destroyed_) {
        PropagateActivation(active);
    }
}

void SceneObject::PropagateActivation(bool nowActive) {
    if (!nowActive) {
        scene_.OnObjectDeactivated(*this);
    }
    // Index loops: a hook may add components or children.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        SceneBehaviour& c = *components_[i];
        if (c.destroyed_) {
            continue;
        }
        if (nowActive && !c.created_) {
            // Set before the call, so a hook that toggles the object again cannot run OnCreate
            // twice. A disabled component still gets OnCreate here, but not OnEnable.
            c.created_ = true;
            c.OnCreate();
        }
        if (!c.enabled_) {
            continue;
        }
        if (nowActive) {
            scene_.Wake(c);
            c.OnEnable();
        } else {
            c.OnDisable();
        }
        if (ActiveInHierarchy() != nowActive) {
            return;  // a hook flipped this object back; that call propagated already
        }
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        // A child switched off by its own flag was inactive before and remains so, so its whole
        // subtree is skipped.
        if (children_[i]->activeSelf_) {
            children_[i]->PropagateActivation(nowActive);
        }
    }
}

void SceneObject::Attach(std::unique_ptr<SceneBehaviour> component) {
    // The reference stays valid when ownership moves into components_, and also when OnCreate adds
    // components and the vector reallocates, because the component itself does not move.
    SceneBehaviour& c = *component;
    c.object_ = this;
    components_.push_back(std::move(component));
    scene_.Register(c);
    // As with objects built inactive, OnCreate waits for the first activation.
    if (ActiveInHierarchy()) {
        scene_.Wake(c);
        c.created_ = true;
        c.OnCreate();
        // Both conditions are read after OnCreate, which may have disabled the component or
        // deactivated the object.
        if (c.enabled_ && ActiveInHierarchy()) {
            c.OnEnable();
        }
    }
}

void SceneObject::DetachFromParent() {
    if (parent_) {
        std::erase(parent_->children_, this);
        parent_ = nullptr;
    } else {
        scene_.RemoveRoot(*this);
    }
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) {
        return;
    }
    const bool wasActive = ActiveInHierarchy();
    // The world values must be read while the old parent is still attached. They are written back
    // after the new one is in place; scale is not carried over.
    const Vec3 world = transform_.Position();
    const float worldRotation = transform_.Rotation();
    DetachFromParent();
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(this);
    } else {
        scene_.AddRoot(*this);
    }
    RefreshActiveInHierarchy();
    // Whatever hangs below another parent now sits elsewhere in the world.
    transform_.MarkChanged();
    if (worldPositionStays) {
        transform_.SetPosition(world);
        transform_.SetRotation(worldRotation);
    }
    const bool nowActive = ActiveInHierarchy();
    // Moving between two active parents, or two inactive ones, calls no hooks.
    if (wasActive != nowActive) {
        PropagateActivation(nowActive);
    }
}

int SceneObject::SiblingIndex() const {
    const auto& siblings = parent_ ? parent_->children_ : scene_.roots_;
    auto it = std::find(siblings.begin(), siblings.end(), this);
    return static_cast<int>(it - siblings.begin());
}

void SceneObject::SetSiblingIndex(int index) {
    auto& siblings = parent_ ? parent_->children_ : scene_.roots_;
    // The index counts positions after the object has been taken out: in [A, B, C], moving A to 1
    // leaves [B, C] and then gives [B, A, C]. Values outside the list are clamped to its ends.
    std::erase(siblings, this);
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void SceneObject::SetAsLastSibling() {
    // Far beyond any real list, so the clamp in SetSiblingIndex turns it into the end.
    SetSiblingIndex(1 << 30);
}

SceneObject* SceneObject::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (SceneObject* child : children_) {
        // The first live child with the name is taken, and the search does not go back to a later
        // namesake if the rest of the path is missing below it.
        if (child->name_ == head && !child->destroyed_) {
            return slash == std::string_view::npos ? child : child->Find(path.substr(slash + 1));
        }
    }
    return nullptr;
}

}  // namespace engine
