// GameComponents: the template names and fields of the game's own components.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Registers the engine's UI components and the game's: "GameBootstrapper" and the views.
void RegisterGameComponents(engine::ComponentRegistry& registry);

}  // namespace game
