// PoolData: the authored settings of one object pool: how many copies, where, and of what.
#pragma once

#include <functional>

#include "engine/core/SceneObject.h"

namespace engine {

template <class T>
struct PoolData {
    // Number of copies made when the pool is created.
    int size = 0;
    // Parent of every copy and the place where returned copies are parked. Must outlive the
    // pool; nullptr puts the copies at the scene's root.
    Transform* container = nullptr;
    // The object template: builds one copy under the given parent and returns its component.
    // ("template" itself is a keyword.)
    std::function<T&(SceneObject* parent)> objectTemplate;
};

}  // namespace engine
