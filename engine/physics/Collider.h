// Collider: a circle or a box on the ground plane, on its object's layer, trigger or solid.
// It takes part in its world's steps and picks while it is active and enabled.
#pragma once

#include <cstdint>

#include "engine/core/SceneBehaviour.h"
#include "engine/core/Vec2.h"

namespace engine {

class PhysicsWorld;

class Collider : public SceneBehaviour {
public:
    enum class Shape { Circle, Box };

    // The world must outlive the collider or be destroyed first (it then lets go of it).
    explicit Collider(PhysicsWorld& world);
    ~Collider() override;

    // Sizes and offsets are in the object's local space (its scale and rotation apply).
    void SetCircle(float radius, Vec2 offset = {});
    // Full width (x) and depth (y).
    void SetBox(Vec2 size, Vec2 offset = {});
    Shape GetShape() const { return shape_; }
    float Radius() const { return radius_; }
    Vec2 Size() const { return size_; }
    Vec2 Offset() const { return offset_; }

    bool IsTrigger() const { return isTrigger_; }
    void SetTrigger(bool isTrigger) { isTrigger_ = isTrigger; }
    int Layer() const;
    PhysicsWorld* World() const { return world_; }

    void OnEnable() override;
    void OnDisable() override;
    // Leaves the world while its object is still whole, so exit handlers can look at it.
    void OnDestroy() override;

private:
    friend class PhysicsWorld;

    PhysicsWorld* world_;
    std::uint32_t serial_;
    int slot_ = -1;  // index in the world while registered
    // Grows with every change of shape, size or offset.
    std::uint32_t shapeVersion_ = 0;
    Shape shape_ = Shape::Box;
    Vec2 size_{1, 1};
    float radius_ = 0.5f;
    Vec2 offset_{};
    bool isTrigger_ = false;
};

}  // namespace engine
