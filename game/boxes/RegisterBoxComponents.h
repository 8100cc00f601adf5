// RegisterBoxComponents: the template names and JSON fields of the box and the feeder, which
// the box prefab and the maps carry (documented in docs/map-format.md, "Boxes and feeders").
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Registers "Box" and "TrainBoxFeeder". Their drawn parts ("MeshRenderer", "OutlineEffect") are
// engine::RegisterFxComponents'. A feeder's trigger is a "Collider" on its object, which
// engine::RegisterMapComponents registers.
void RegisterBoxComponents(engine::ComponentRegistry& registry);

}  // namespace game
