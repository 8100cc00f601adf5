// ObjectHandle: a checked reference to a scene object that reads as empty once it is destroyed.
#pragma once

#include <cstdint>

namespace engine {

class Scene;
class SceneObject;

class ObjectHandle {
public:
    ObjectHandle() = default;
    ObjectHandle(const Scene* scene, std::uint32_t index, std::uint32_t generation)
        : scene_(scene), index_(index), generation_(generation) {}

    // The object, or nullptr when it was destroyed (or the handle is empty).
    SceneObject* Get() const;
    bool Alive() const { return Get() != nullptr; }
    explicit operator bool() const { return Alive(); }
    SceneObject* operator->() const { return Get(); }

    friend bool operator==(const ObjectHandle&, const ObjectHandle&) = default;

private:
    const Scene* scene_ = nullptr;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace engine
