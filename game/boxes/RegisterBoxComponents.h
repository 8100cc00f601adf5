// RegisterBoxComponents: the template names and JSON fields of the box and the feeder, which
// the box prefab and the maps carry (documented in docs/map-format.md, "Boxes and feeders").
#pragma once

#include "engine/core/Json.h"
#include "engine/fx/Material.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

// One material of a "MeshRenderer": {"name", "color", "pattern"}; a train engine's VIP material
// is written the same way.
engine::Material ReadMaterial(const engine::Json& fields);

// Registers "Box" and "TrainBoxFeeder", and "MeshRenderer" and "OutlineEffect" unless the
// registry has them already. A feeder's trigger is a "Collider" on its object, which
// engine::RegisterMapComponents registers.
void RegisterBoxComponents(engine::ComponentRegistry& registry);

}  // namespace game
