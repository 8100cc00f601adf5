// RegisterTrainComponents: the template names and JSON fields of the train-side components that
// maps, prefabs and the game scene carry (documented in docs/map-format.md, "Trains and level
// assembly").
#pragma once

namespace engine {
class ComponentRegistry;
class PhysicsWorld;
}  // namespace engine

namespace game {

// Registers "TrainEngine", "Wagon", "FreightWagon", "WagonStarter",
// "TrainLifecycleManager", "TrainNodeBehavior", "TrainCollisionHandler", the node markers
// "StartStopNode", "StopPointNode", "EndNode" and "EndNodePath", "WaitingPath",
// "WaitingPathController", "AddWaitingPathObj", "BackStepAnimator", "ParkingTrainTrigger", and
// "PathTracer" unless the registry has it already. The engine's track and collider components
// (engine::RegisterMapComponents with the same `world`), the tween player and the drawn parts
// ("MeshRenderer", "OutlineEffect", "ParticleSystem") come from their own registrations.
// `world` must outlive every object built through the registry.
void RegisterTrainComponents(engine::ComponentRegistry& registry, engine::PhysicsWorld& world);

}  // namespace game
