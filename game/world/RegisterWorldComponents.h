// RegisterWorldComponents: the template names and JSON fields of the level entry point and the
// map root, which the game scene and the maps carry (documented in docs/map-format.md, "Trains
// and level assembly").
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Registers "EntryPoint" and "Map". The parts they refer to come from the trains', boxes' and
// engine's registrations.
void RegisterWorldComponents(engine::ComponentRegistry& registry);

}  // namespace game
