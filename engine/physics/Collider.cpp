// Collider: shape settings and registration with its world while active and enabled.
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// Holds a collider's shape and keeps it in its world only while enabled: OnEnable adds it, and
// OnDisable, OnDestroy and the destructor remove it. Each shape setter raises shapeVersion_, so a
// change shows as a new number.
Collider::Collider(PhysicsWorld& world) : world_(&world), serial_(world.NextSerial()) {}

Collider::~Collider() {
    if (world_ && slot_ >= 0) {
        world_->Remove(*this);
    }
}

void Collider::SetCircle(float radius, Vec2 offset) {
    shape_ = Shape::Circle;
    // A negative radius is taken by its size: -2 becomes 2.
    radius_ = std::abs(radius);
    offset_ = offset;
    ++shapeVersion_;
}

void Collider::SetBox(Vec2 size, Vec2 offset) {
    shape_ = Shape::Box;
    size_ = {std::abs(size.x), std::abs(size.y)};
    offset_ = offset;
    ++shapeVersion_;
}

int Collider::Layer() const {
    // Layer 40 reads as 31 and -1 as 0.
    return std::clamp(Object().Layer(), 0, 31);
}

void Collider::OnEnable() {
    if (world_) {
        world_->Add(*this);
    }
}

void Collider::OnDisable() {
    if (world_) {
        world_->Remove(*this);
    }
}

void Collider::OnDestroy() {
    if (world_) {
        world_->Remove(*this);
    }
}

}  // namespace engine
