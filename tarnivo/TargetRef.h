// TargetRef: a step's checked reference to what it animates (a component, a transform or a scene
// object), empty once its object is destroyed. Components live as long as their object, so the
// object's handle guards the pointer.
#pragma once

#include <type_traits>

#include "engine/core/ObjectHandle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace tarnivo {

template <class T>
class TargetRef {
public:
    TargetRef() = default;
    TargetRef(std::nullptr_t) {}
    // The target `target` on its own object.
    TargetRef(T& target) : object_(OwnerOf(target).Handle()), target_(&target) {}

    // The target of type T on `object`, or an empty reference when it has none.
    static TargetRef On(engine::SceneObject& object) {
        if constexpr (std::is_same_v<T, engine::SceneObject>) {
            return TargetRef(object);
        } else if constexpr (std::is_same_v<T, engine::Transform>) {
            return TargetRef(object.GetTransform());
        } else {
            T* component = object.GetComponent<T>();
            return component ? TargetRef(*component) : TargetRef();
        }
    }

    T* Get() const { return object_.Alive() ? target_ : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    engine::ObjectHandle Object() const { return object_; }

private:
    static engine::SceneObject& OwnerOf(T& target) {
        if constexpr (std::is_same_v<T, engine::SceneObject>) {
            return target;
        } else if constexpr (std::is_same_v<T, engine::Transform>) {
            return target.Owner();
        } else {
            return target.Object();
        }
    }

    engine::ObjectHandle object_;
    T* target_ = nullptr;
};

}  // namespace tarnivo
