// RegisterMapComponents: the template names and JSON fields of the track and physics components
// that maps and prefabs carry (documented in docs/map-format.md).
#pragma once

namespace engine {

class ComponentRegistry;
class PhysicsWorld;
class SceneObject;
class TemplateBuilder;

// Registers "SplinePath", "TrackNode", "JunctionSwitch", "Collider" and "PathFollower".
// Colliders built from the registry join `world`, which must outlive them.
void RegisterMapComponents(ComponentRegistry& registry, PhysicsWorld& world);

// For the factory of a component that meets others through a trigger volume: once the tree is
// built, the build fails unless a trigger "Collider" is on the object (`self` names the
// component in the message).
void NeedsTriggerCollider(SceneObject& object, TemplateBuilder& builder, const char* self);

}  // namespace engine
