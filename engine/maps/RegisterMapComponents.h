// RegisterMapComponents: the template names and JSON fields of the track and physics components
// that maps and prefabs carry (documented in docs/map-format.md).
#pragma once

namespace engine {

class ComponentRegistry;
class PhysicsWorld;

// Registers "SplinePath", "TrackNode", "JunctionSwitch", "Collider" and "PathFollower".
// Colliders built from the registry join `world`, which must outlive them.
void RegisterMapComponents(ComponentRegistry& registry, PhysicsWorld& world);

}  // namespace engine
