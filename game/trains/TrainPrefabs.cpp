// TrainPrefabs: the engine and wagon object trees.
#include "game/trains/TrainPrefabs.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/fx/MeshRenderer.h"
#include "engine/fx/OutlineEffect.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/tracks/PathFollower.h"
#include "game/trains/FreightWagon.h"
#include "game/trains/TrainCollisionHandler.h"
#include "game/trains/TrainEngine.h"
#include "game/trains/TrainLifecycleManager.h"
#include "game/trains/TrainNodeBehavior.h"
#include "game/trains/WagonStarter.h"

namespace game {

// Puts the driving parts and the solid body on the root object, and the mesh, smoke and front
// sensor on children. TrainEngine is added last and the root is switched on after that.
TrainEngine& TrainPrefabs::BuildEngine(engine::Scene& scene, engine::SceneObject* parent,
                                       engine::PhysicsWorld& world,
                                       const EngineSettings& settings) {
    engine::SceneObject& object = scene.CreateObject("TrainEngine", parent);
    // Built inactive so every part exists before the engine looks for them on activation.
    object.SetActive(false);
    auto& follower = object.AddComponent<engine::PathFollower>();
    follower.SetSpeed(settings.speed);
    auto& wagon = object.AddComponent<Wagon>();
    wagon.isEngine = true;
    // The follower doubles as the wagon's tracer, so the engine's Wagon part and its drive share
    // one position on the path.
    wagon.tracer = &follower;
    object.AddComponent<TrainLifecycleManager>();
    object.AddComponent<TrainNodeBehavior>();
    auto& body = object.AddComponent<engine::Collider>(world);
    body.SetBox(settings.bodySize);

    engine::SceneObject& mesh = scene.CreateObject("Body", &object);
    // One material slot is enough: TrainLifecycleManager recolours slot 0 for each new train.
    mesh.AddComponent<engine::MeshRenderer>().SetMaterials({engine::Material{}});
    engine::SceneObject& smoke = scene.CreateObject("Smoke", &object);
    smoke.AddComponent<engine::ParticleSystem>();
    // The sensor has its own object so it can sit frontOffset along the local y axis, apart from
    // the body's box. As a trigger it reports contact without blocking.
    engine::SceneObject& front = scene.CreateObject("Front", &object);
    front.GetTransform().SetLocalPosition({0, settings.frontOffset, 0});
    auto& trigger = front.AddComponent<engine::Collider>(world);
    trigger.SetBox(settings.frontSize);
    trigger.SetTrigger(true);
    front.AddComponent<TrainCollisionHandler>();

    auto& engine = object.AddComponent<TrainEngine>();
    engine.SetVipMaterial(settings.vipMaterial);
    object.SetActive(true);
    return engine;
}

FreightWagon& TrainPrefabs::BuildFreightWagon(engine::Scene& scene, engine::SceneObject* parent,
                                              engine::PhysicsWorld& world,
                                              const WagonSettings& settings) {
    engine::SceneObject& object = scene.CreateObject("FreightWagon", parent);
    // Kept off until the renderers and parts are handed over at the end, for the same reason as
    // the engine.
    object.SetActive(false);
    auto& tracer = object.AddComponent<engine::PathTracer>();
    auto& wagon = object.AddComponent<FreightWagon>();
    wagon.tracer = &tracer;
    auto& body = object.AddComponent<engine::Collider>(world);
    body.SetBox(settings.bodySize);
    object.AddComponent<WagonStarter>(&wagon);

    engine::SceneObject& mesh = scene.CreateObject("Body", &object);
    auto& bodyRenderer = mesh.AddComponent<engine::MeshRenderer>();
    bodyRenderer.SetMaterials({engine::Material{}, engine::Material{}});
    auto& outline = mesh.AddComponent<engine::OutlineEffect>();
    engine::SceneObject& load = scene.CreateObject("Load", &object);
    // Items are children of this object, so while it is off an empty wagon shows none of them. One
    // switch reveals the whole load.
    load.SetActive(false);
    engine::SceneObject& point = scene.CreateObject("BoxPoint", &object);
    point.GetTransform().SetLocalPosition({0, 0, 0.5f});

    FreightWagon::Parts parts;
    std::vector<engine::MeshRenderer*> items;
    for (int i = 0; i < settings.itemSlots; ++i) {
        engine::SceneObject& slot = scene.CreateObject("Item" + std::to_string(i), &load);
        // Items sit 0.4 apart along y, starting one step behind the centre: slots 0, 1 and 2 land
        // at -0.4, 0 and 0.4. That is centred for three slots, and a fourth would lie at 0.8.
        slot.GetTransform().SetLocalPosition({0, 0.4f * static_cast<float>(i - 1), 0.3f});
        items.push_back(&slot.AddComponent<engine::MeshRenderer>());
        // Both lists grow together, so index i means the same slot in the renderers and in the
        // positions. With 0 slots both stay empty.
        parts.itemPositions.push_back(&slot.GetTransform());
    }
    // The renderers are moved into the wagon here, so items must not be read afterwards. The same
    // holds for parts after SetParts.
    wagon.SetRenderers(&bodyRenderer, std::move(items));
    parts.outline = &outline;
    parts.boxInWagonObj = &load;
    parts.wagonPosition = &point.GetTransform();
    wagon.SetParts(std::move(parts));
    // Last step, so the wagon is first activated with its renderers, outline, load object and box
    // point in place.
    object.SetActive(true);
    return wagon;
}

}  // namespace game
