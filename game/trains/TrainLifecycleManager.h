// TrainLifecycleManager: the per-train data of a pooled engine: colour and body material, its
// place on the start trail, the wagon slots still free and the one-time completion sound.
#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/SceneBehaviour.h"
#include "engine/fx/Material.h"

namespace engine {
class MeshRenderer;
class ParticleSystem;
class PathTracer;
class SplinePath;
}  // namespace engine

namespace game {

class Box;
class FreightWagon;
class TrainEngine;
class Wagon;
struct MaterialsData;

class TrainLifecycleManager : public engine::SceneBehaviour {
public:
    // All five live on the engine's own object tree.
    void Setup(TrainEngine* engine, engine::MeshRenderer* meshRenderer,
               engine::ParticleSystem* particleSystem, Wagon* engineWagon,
               engine::PathTracer* tracer);
    // Material slot 0 of the body; the other slots stay.
    void SetMaterial(const engine::Material& material);
    void Initialize(const MaterialsData& materialDataName, const std::vector<FreightWagon*>& wagons,
                    float percent, engine::SplinePath* spline, int countWagons);
    void Shutdown();
    // Gives the wagon's slot the box and loads it.
    void OccupyWagonSlot(FreightWagon* wagon, Box* box);
    // Gives up to `count` slots a box each, ahead of loading them; returns how many it gave.
    int GiveSlots(int count);
    // Loads a box for a slot given earlier with GiveSlots.
    void LoadGivenSlot(FreightWagon* wagon, Box* box);
    bool HasAvailableWagonsSlots() const { return slotsNotYetGiven_ > 0; }

    engine::Color TrainColor() const { return trainColor_; }
    // Slots not yet given a box. A slot counts as given when a box is handed to the train, not
    // when the box is loaded or lands, so a feeder met while boxes are still being loaded sees
    // them as given.
    int SlotsNotYetGiven() const { return slotsNotYetGiven_; }

private:
    void PlaySound();

    TrainEngine* engine_ = nullptr;
    engine::MeshRenderer* meshRenderer_ = nullptr;
    engine::ParticleSystem* particleSystem_ = nullptr;
    Wagon* engineWagon_ = nullptr;
    engine::PathTracer* tracer_ = nullptr;
    engine::Color trainColor_ = engine::Color::Clear();
    int slotsNotYetGiven_ = 0;
    bool isPlaySound_ = false;
};

}  // namespace game
