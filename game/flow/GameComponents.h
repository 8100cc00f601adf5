// GameComponents: the template names and fields of the game's own components.
#pragma once

namespace engine {
class ComponentRegistry;
class PhysicsWorld;
}  // namespace engine

namespace game {

// Registers the engine's components (UI, audio, effects, tracks and colliders in `physics`),
// the tween player, and the game's own: "GameBootstrapper", the views, the sound services, the
// rule checker.
void RegisterGameComponents(engine::ComponentRegistry& registry, engine::PhysicsWorld& physics);

}  // namespace game
