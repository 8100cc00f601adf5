// PhysicsWorld: overlap bookkeeping for colliders on the ground plane. Each Step reports trigger
// enter, stay and exit to the components of both objects of every pair with a trigger in it;
// Pick answers a tap at a ground point.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/physics/RayHit.h"

namespace engine {

class Collider;

class PhysicsWorld {
public:
    static constexpr std::uint32_t kAllLayers = 0xffffffffu;
    static constexpr std::uint32_t LayerBit(int layer) { return 1u << layer; }

    PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld();

    // Pairs are visited by the creation order of their two colliders. A new pair gets enter and
    // then stay in the same step; an overlapping pair gets stay; a pair that came apart gets
    // exit. A collider that is deactivated, disabled or destroyed gives its pairs their exit at
    // once, delivered to the other object only. Solid-solid pairs, pairs on one object and
    // pairs of layers set not to collide are not reported.
    void Step();

    // Every collider whose layer is in the mask and whose shape contains the point, nearest
    // first (ground distance to the collider's centre, then creation order).
    std::vector<RayHit> Pick(Vec2 groundPoint, std::uint32_t layerMask,
                             bool includeTriggers = true);
    std::optional<RayHit> PickNearest(Vec2 groundPoint, std::uint32_t layerMask,
                                      bool includeTriggers = true);
    // Every such collider whose shape comes within `radius` of the point, nearest shape first
    // (its gap, then as Pick orders them), so a finger beside a piece still finds it.
    std::vector<RayHit> PickWithin(Vec2 groundPoint, float radius, std::uint32_t layerMask,
                                   bool includeTriggers = true);

    // All layers collide with all by default.
    void SetLayerCollision(int layerA, int layerB, bool collide);
    bool LayersCollide(int layerA, int layerB) const;

    std::size_t ColliderCount() const;
    std::size_t ContactCount() const;
    bool AreTouching(const Collider& a, const Collider& b) const;

private:
    friend class Collider;

    struct Impl;

    std::uint32_t NextSerial();
    void Add(Collider& collider);
    void Remove(Collider& collider);

    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
