// TrainLifecycleManager: a pooled engine becomes a new train and goes back again.
#include "game/trains/TrainLifecycleManager.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/fx/MeshRenderer.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/tracks/PathTracer.h"
#include "game/core/ServiceContainer.h"
#include "game/level/MaterialsData.h"
#include "game/services/ISoundService.h"
#include "game/trains/FreightWagon.h"
#include "game/trains/Wagon.h"

namespace game {

void TrainLifecycleManager::Setup(TrainEngine* engine, engine::MeshRenderer* meshRenderer,
                                  engine::ParticleSystem* particleSystem, Wagon* engineWagon,
                                  engine::PathTracer* tracer) {
    engine_ = engine;
    meshRenderer_ = meshRenderer;
    particleSystem_ = particleSystem;
    engineWagon_ = engineWagon;
    tracer_ = tracer;
}

void TrainLifecycleManager::SetMaterial(const engine::Material& material) {
    if (meshRenderer_) {
        meshRenderer_->SetMaterial(0, material);
    }
}

void TrainLifecycleManager::Initialize(const MaterialsData& materialDataName,
                                       const std::vector<FreightWagon*>& wagons, float percent,
                                       engine::SplinePath* spline, int countWagons) {
    // All or nothing: if one part is absent the engine keeps its previous state and is not
    // activated.
    if (!engine_ || !meshRenderer_ || !particleSystem_ || !engineWagon_ || !tracer_) {
        return;
    }
    SetMaterial(materialDataName.ColorMaterial);
    trainColor_ = materialDataName.Color;
    // The path is set before the percent, which is a position along it.
    tracer_->SetPath(spline);
    engineWagon_->back = wagons.empty() ? nullptr : wagons.front();
    engineWagon_->isEngine = true;
    tracer_->SetPercent(percent);
    // One slot for each wagon, counted down as boxes are given.
    slotsNotYetGiven_ = countWagons;
    // Activated only after colour, path and position are set, so the engine does not appear with
    // its previous train's data.
    Object().SetActive(true);
    isPlaySound_ = false;
}

void TrainLifecycleManager::Shutdown() {
    // The mesh renderer is not checked, because nothing here touches it.
    if (!engine_ || !particleSystem_ || !engineWagon_ || !tracer_) {
        return;
    }
    tracer_->SetPath(nullptr);
    engineWagon_->back = nullptr;
    slotsNotYetGiven_ = 0;
    Object().SetActive(false);
    particleSystem_->Stop(true);
    particleSystem_->Clear(true);
}

void TrainLifecycleManager::OccupyWagonSlot(FreightWagon* wagon, Box* box) {
    if (!wagon || !box) {
        return;
    }
    // Takes the slot and loads it in one step; boxes counted beforehand by GiveSlots go straight
    // to LoadGivenSlot, or their slot would be counted twice.
    LoadGivenSlot(wagon, box);
    --slotsNotYetGiven_;
}

int TrainLifecycleManager::GiveSlots(int count) {
    // The inner max keeps the upper bound from falling below 0, which std::clamp requires. With 3
    // slots left, asking for 5 gives 3 and asking for -1 gives 0.
    const int given = std::clamp(count, 0, std::max(slotsNotYetGiven_, 0));
    slotsNotYetGiven_ -= given;
    return given;
}

void TrainLifecycleManager::LoadGivenSlot(FreightWagon* wagon, Box* box) {
    if (wagon && box) {
        wagon->OccupyWagon(box, [this] { PlaySound(); });
    }
}

void TrainLifecycleManager::PlaySound() {
    // Called back from each wagon's loading. The count falls when slots are given, so the first
    // callback after the last slot was given plays the sound, and the flag silences the others
    // until Initialize resets it.
    if (slotsNotYetGiven_ > 0 || isPlaySound_) {
        return;
    }
    isPlaySound_ = true;
    ServiceContainer::Container().Get<ISoundService>()->PlaySound(SoundType::TrainComplete);
}

}  // namespace game
