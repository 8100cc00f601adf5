// TrainPrefabs: builds the engine and freight wagon objects in code, laid out as the game's
// prefabs are: the engine's body collider on its object, the collision trigger on a child at
// its front; each wagon's tappable collider on the wagon's own object.
#pragma once

#include "engine/core/Vec2.h"
#include "engine/fx/Material.h"

namespace engine {
class PhysicsWorld;
class Scene;
class SceneObject;
}  // namespace engine

namespace game {

class FreightWagon;
class TrainEngine;

class TrainPrefabs {
public:
    struct EngineSettings {
        float speed = 6;
        engine::Vec2 bodySize{1.0f, 1.6f};
        // The collision trigger, ahead of the engine's centre along its forward axis.
        engine::Vec2 frontSize{1.0f, 0.8f};
        float frontOffset = 1.25f;
        engine::Material vipMaterial{"Rainbow", engine::Color::White(), "rainbow"};
    };
    struct WagonSettings {
        engine::Vec2 bodySize{1.0f, 1.4f};
        int itemSlots = 3;
    };

    // Both build the object under `parent` and return it active with every part set up, as
    // a pool's template expects (the pool then parks the copy). The world outlives the copy.
    static TrainEngine& BuildEngine(engine::Scene& scene, engine::SceneObject* parent,
                                    engine::PhysicsWorld& world, const EngineSettings& settings);
    static FreightWagon& BuildFreightWagon(engine::Scene& scene, engine::SceneObject* parent,
                                           engine::PhysicsWorld& world,
                                           const WagonSettings& settings);
};

}  // namespace game
