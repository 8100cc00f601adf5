/*
 * Owns the scene's objects in reusable slots and calls their components' hooks in registration
 * order. Destruction has two steps: Destroy deactivates and marks a subtree at once, and
 * FlushDestroyed later runs OnDestroy and frees the memory, so pointers held during a frame's work
 * stay valid until the flush. behaviours_ holds the registered components, while updateList_ holds
 * just those due a start or an update, sorted by order_. Wake and Unlist keep that list sorted,
 * and UpdateBehaviours walks it and drops what no longer needs calls.
 */
#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

Scene::Scene() = default;

Scene::~Scene() {
    // Children first, so a component's OnDestroy still sees its parents.
    while (!roots_.empty()) {
        Destroy(*roots_.back());
        FlushDestroyed();
    }
}

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
    std::uint32_t index;
    // A reused slot keeps its raised generation. If slot 3 held generation 5, its next object gets
    // 6, and a handle with (3, 5) resolves to null instead of to the newcomer.
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back({});
    }
    Slot& slot = slots_[index];
    slot.object = std::make_unique<SceneObject>(*this, std::move(name), index, slot.generation);
    SceneObject& object = *slot.object;
    if (parent) {
        object.parent_ = parent;
        parent->children_.push_back(&object);
        object.RefreshActiveInHierarchy();
    } else {
        roots_.push_back(&object);
    }
    return object;
}

SceneObject* Scene::Resolve(std::uint32_t index, std::uint32_t generation) const {
    if (index >= slots_.size()) {
        return nullptr;
    }
    const Slot& slot = slots_[index];
    // An object stops resolving as soon as it is marked, even though its memory stays until the
    // flush.
    if (slot.generation != generation || !slot.object || slot.object->destroyed_) {
        return nullptr;
    }
    return slot.object.get();
}

void Scene::Destroy(SceneObject& object) {
    if (object.destroyed_) {
        return;
    }
    // The active state is read before destroying_ can change it, so deactivation is propagated
    // only for an object that was active. That happens before the marking, while handles to the
    // object still resolve.
    const bool wasActive = object.ActiveInHierarchy();
    object.destroying_ = true;
    object.RefreshActiveInHierarchy();
    if (wasActive) {
        object.PropagateActivation(false);
    }
    MarkDestroyed(object);
    pendingDestroy_.push_back(&object);
}

// The whole subtree is marked although only its top is queued, so a later Destroy on a child
// returns early and does not queue it again.
void Scene::MarkDestroyed(SceneObject& object) {
    object.destroyed_ = true;
    routines_.StopAllOn(object);
    for (SceneObject* child : object.children_) {
        MarkDestroyed(*child);
    }
}

void Scene::FlushDestroyed() {
    if (pendingDestroy_.empty()) {
        return;
    }
    while (!pendingDestroy_.empty()) {
        std::vector<SceneObject*> batch;
        // Swapping leaves pendingDestroy_ empty for objects that OnDestroy hooks destroy; the
        // outer loop takes those in its next round.
        batch.swap(pendingDestroy_);
        for (SceneObject* object : batch) {
            // A child queued ahead of its parent has to leave the parent's list first, or the
            // parent's DestroyNow would reach it again.
            object->DetachFromParent();
            DestroyNow(*object);
        }
    }
    std::erase(behaviours_, nullptr);
}

// Children are freed before the object's own OnDestroy hooks run. Each is unlinked first, so its
// parent_ is already null in its own hooks.
void Scene::DestroyNow(SceneObject& object) {
    while (!object.children_.empty()) {
        SceneObject* child = object.children_.back();
        object.children_.pop_back();
        child->parent_ = nullptr;
        DestroyNow(*child);
    }
    for (auto& component : object.components_) {
        component->destroyed_ = true;
        if (component->created_) {
            component->OnDestroy();
        }
        // The entry is nulled, not erased, so the other positions hold until FlushDestroyed sweeps
        // the nulls in one pass.
        std::replace(behaviours_.begin(), behaviours_.end(), component.get(),
                     static_cast<SceneBehaviour*>(nullptr));
        // Must come before the slot is reset, or updateList_ would keep a dangling pointer.
        Unlist(*component);
    }
    Slot& slot = slots_[object.index_];
    ++slot.generation;
    freeSlots_.push_back(object.index_);
    slot.object.reset();
}

void Scene::SetPersistent(SceneObject& object) {
    object.persistent_ = true;
}

void Scene::DestroyNonPersistent() {
    // Walks a copy, because Destroy can run deactivation hooks that change roots_. Only the roots'
    // flags count: a persistent child of an ordinary root goes with it.
    const std::vector<SceneObject*> roots = roots_;
    for (SceneObject* root : roots) {
        if (!root->persistent_) {
            Destroy(*root);
        }
    }
}

SceneObject* Scene::FindObject(const std::string& name) const {
    for (SceneObject* root : roots_) {
        if (root->Name() == name && !root->destroyed_) {
            return root;
        }
    }
    return nullptr;
}

// order_ values rise and are not reused, so they identify a component uniquely in the sorted list.
void Scene::Register(SceneBehaviour& behaviour) {
    behaviour.order_ = nextOrder_++;
    behaviours_.push_back(&behaviour);
}

bool Scene::OrderBefore(std::uint64_t order, const SceneBehaviour* behaviour) {
    return order < behaviour->order_;
}

void Scene::Wake(SceneBehaviour& behaviour) {
    // A component that skips updates is still listed until it has started, since OnStart is called
    // through this list.
    if (behaviour.inUpdateList_ || behaviour.destroyed_ ||
        (behaviour.started_ && behaviour.skipsUpdate_)) {
        return;
    }
    updateList_.insert(
        std::upper_bound(updateList_.begin(), updateList_.end(), behaviour.order_, OrderBefore),
        &behaviour);
    behaviour.inUpdateList_ = true;
    listChanged_ = true;
}

void Scene::Unlist(SceneBehaviour& behaviour) {
    if (!behaviour.inUpdateList_) {
        return;
    }
    // upper_bound finds the first larger order, and the element before it is the component itself:
    // with orders 2, 5, 9, unlisting 5 finds 9 and steps back one.
    updateList_.erase(
        std::upper_bound(updateList_.begin(), updateList_.end(), behaviour.order_, OrderBefore) -
        1);
    behaviour.inUpdateList_ = false;
    listChanged_ = true;
}

// Calls the hook on listed components with an order below `limit`, and tolerates hooks that change
// the list. With orders 2, 5, 9, if the hook on 5 unlists 2, then 9 moves to index 1; i + 1 would
// skip it, while the search for the first order above 5 finds it.
template <class Hook>
void Scene::VisitListed(std::uint64_t limit, Hook hook) {
    std::size_t i = 0;
    while (i < updateList_.size() && updateList_[i]->order_ < limit) {
        const std::uint64_t order = updateList_[i]->order_;
        listChanged_ = false;
        hook(*updateList_[i]);
        // A hook that listed or unlisted components moved the rest; carry on after `order`.
        i = listChanged_
                ? static_cast<std::size_t>(
                      std::upper_bound(updateList_.begin(), updateList_.end(), order, OrderBefore) -
                      updateList_.begin())
                : i + 1;
    }
}

void Scene::UpdateBehaviours() {
    // Components registered by a hook get orders at or above this limit, so they wait for the next
    // call.
    const std::uint64_t limit = nextOrder_;
    VisitListed(limit, [](SceneBehaviour& b) {
        if (!b.started_ && b.IsActiveAndEnabled()) {
            // Set before OnStart runs, so a nested pass cannot start the component twice.
            b.started_ = true;
            b.OnStart();
        }
    });
    // A second walk, so the start hooks of the first have all run before an Update sees their
    // results.
    VisitListed(limit, [](SceneBehaviour& b) {
        if (b.started_ && !b.skipsUpdate_ && b.IsActiveAndEnabled()) {
            b.Update();
        }
    });
    // Those dropped here are listed again when they are next enabled or activated.
    std::erase_if(updateList_, [](SceneBehaviour* b) {
        b->inUpdateList_ = b->IsActiveAndEnabled() && !(b->started_ && b->skipsUpdate_);
        return !b->inUpdateList_;
    });
}

void Scene::BroadcastApplicationPause(bool paused) {
    // Indexing survives growth of the vector, and the fixed count leaves out components registered
    // by the hooks. Entries of destroyed components may be null.
    const std::size_t count = behaviours_.size();
    for (std::size_t i = 0; i < count; ++i) {
        SceneBehaviour* b = behaviours_[i];
        if (b && b->IsActiveAndEnabled()) {
            b->OnApplicationPause(paused);
        }
    }
}

// Objects marked but not yet flushed still fill their slots and are left out of the count.
std::size_t Scene::ObjectCount() const {
    return std::count_if(slots_.begin(), slots_.end(),
                         [](const Slot& s) { return s.object && !s.object->destroyed_; });
}

void Scene::AddRoot(SceneObject& object) {
    roots_.push_back(&object);
}
void Scene::RemoveRoot(SceneObject& object) {
    std::erase(roots_, &object);
}

}  // namespace engine
