// Scene: owns every scene object, runs the component hooks each frame, defers destruction
// to the end of the frame and keeps the routine scheduler whose hosts are its objects.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FrameTime.h"
#include "engine/core/ObjectHandle.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneObject.h"

namespace engine {

class Scene {
public:
    Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    // Marks the object and its children; they go at the end of the frame (FlushDestroyed).
    void Destroy(SceneObject& object);
    void FlushDestroyed();

    // Survives Clear, as the bootstrapper survives scene loads. Root objects only.
    void SetPersistent(SceneObject& object);
    // Destroys every root object that is not persistent (at the end of the frame).
    void DestroyNonPersistent();

    SceneObject* Resolve(std::uint32_t index, std::uint32_t generation) const;
    const std::vector<SceneObject*>& Roots() const { return roots_; }

    // The first active component of type T in hierarchy order, or nullptr.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (SceneObject* root : roots_) {
            if (T* found = root->GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    SceneObject* FindObject(const std::string& name) const;

    // Start for new components, then Update for every active and enabled one, in the order they
    // were added; components added meanwhile wait for the next frame.
    void UpdateBehaviours();
    // Tells every active and enabled component that the application paused or resumed.
    void BroadcastApplicationPause(bool paused);

    FrameTime& Time() { return time_; }
    const FrameTime& Time() const { return time_; }
    RoutineScheduler& Routines() { return routines_; }
    std::size_t ObjectCount() const;

private:
    friend class SceneBehaviour;
    friend class SceneObject;

    void AddRoot(SceneObject& object);
    void RemoveRoot(SceneObject& object);
    void Register(SceneBehaviour& behaviour);
    // Lists a component that may have become active and enabled, unless it is started and has no
    // Update of its own: the frame visits only listed ones.
    void Wake(SceneBehaviour& behaviour);
    void Unlist(SceneBehaviour& behaviour);
    static bool OrderBefore(std::uint64_t order, const SceneBehaviour* behaviour);
    // Calls `hook` on the listed components added before `limit`, in order, while hooks may list
    // and unlist others.
    template <class Hook>
    void VisitListed(std::uint64_t limit, Hook hook);
    void OnObjectDeactivated(SceneObject& object) { routines_.StopAllOn(object); }
    void DestroyNow(SceneObject& object);
    void MarkDestroyed(SceneObject& object);

    struct Slot {
        std::unique_ptr<SceneObject> object;
        std::uint32_t generation = 1;
    };

    FrameTime time_;
    RoutineScheduler routines_{time_};
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<SceneObject*> roots_;
    std::vector<SceneBehaviour*> behaviours_;
    // A superset of the active and enabled components that still want OnStart or Update, by
    // registration order; trimmed at the end of UpdateBehaviours.
    std::vector<SceneBehaviour*> updateList_;
    std::uint64_t nextOrder_ = 1;
    bool listChanged_ = false;
    std::vector<SceneObject*> pendingDestroy_;
};

}  // namespace engine
