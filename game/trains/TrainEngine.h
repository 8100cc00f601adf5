// TrainEngine: the head of a train. It follows its path, pulls its wagons, judges the track
// nodes it passes with its node behaviour, switches paths at junctions carrying the distance
// run past the node, shows its state through its outline (TrainOutline), has its wagons loaded
// (TrainCargo) and reports to the train handler through the event bus.
#pragma once

#include <span>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneBehaviour.h"
#include "engine/fx/Material.h"
#include "game/trains/BonusType.h"
#include "game/trains/TrainCargo.h"
#include "game/trains/TrainOutline.h"

namespace engine {
class Collider;
class MeshRenderer;
class OutlineEffect;
class ParticleSystem;
class PathFollower;
class PathTracer;
class SplinePath;
struct NodeConnection;
struct PassedNode;
}  // namespace engine

namespace game {

class Box;
class FreightWagon;
class IPublisher;
class TrainCollisionHandler;
class TrainLifecycleManager;
class TrainNodeBehavior;
class Wagon;
struct MaterialsData;

class TrainEngine : public engine::SceneBehaviour {
public:
    static constexpr engine::Color kBaseOutlineColor = TrainOutline::kBaseOutlineColor;
    static constexpr engine::Color kVipOutlineColor = TrainOutline::kVipOutlineColor;
    static constexpr engine::Color kRefusalColor = TrainOutline::kRefusalColor;
    // The look children of a train's parts that its effects play on.
    static constexpr const char* kBodyName = "Body";
    static constexpr const char* kPuffName = "Puff";

    // The parts, found on the engine's object when it is created: the follower, the engine
    // wagon, the lifecycle manager and the node behaviour on the object itself; the collision
    // handler, the body's mesh renderer and the particle system on it or its children.
    engine::PathFollower* Follower() const { return follower_; }
    engine::PathTracer* Tracer() const;
    engine::MeshRenderer* EngineMeshRenderer() const { return meshRenderer_; }
    engine::ParticleSystem* EngineParticleSystem() const { return particleSystem_; }
    Wagon* EngineWagon() const { return wagon_; }
    TrainLifecycleManager* LifecycleManager() const { return lifecycleManager_; }
    TrainNodeBehavior* NodeBehavior() const { return nodeBehavior_; }
    TrainCollisionHandler* CollisionHandler() const { return collisionHandler_; }
    // The body's collider, on the engine's object.
    engine::Collider* Body() const { return body_; }
    int Index() const { return index_; }
    // The outline held now, if any; its colour and width are what the renderer draws.
    engine::OutlineEffect* Outline() const { return outline_.Current(); }
    // The waiting place this train was given when it last entered the waiting path.
    int WaitingPathIndex() const { return waitingPathIndex_; }
    double LastPercent() const { return lastPercent_; }

    // The VIP body material, authored on the prefab.
    void SetVipMaterial(engine::Material material) { vipMaterial_ = std::move(material); }
    const engine::Material& VipMaterial() const { return vipMaterial_; }

    // The train's colour; feeders compare it with box colours.
    engine::Color Color() const { return color_; }
    // Front to back; pooled wagons, valid until Disable.
    const std::vector<FreightWagon*>& Wagons() const { return wagons_; }
    // Hands over the wagon list, emptied when the engine was last taken back, so that the next
    // train on this pooled engine fills it again without an allocation (Init gives it back).
    std::vector<FreightWagon*> TakeWagonList() { return std::exchange(wagons_, {}); }
    // True once the train has stopped at its ready node or at a stop point.
    bool CanBeInteracted() const { return canBeInteracted_; }
    // True while the train is on the waiting path: it then passes other trains' wagons.
    bool IsBuffer() const { return isBuffer_; }
    game::BonusType BonusType() const { return bonusType_; }
    // The train stands where a tap starts it (its ready node or a stop point), or no longer.
    void MarkReady() { canBeInteracted_ = true; }
    void MarkNotReady() { canBeInteracted_ = false; }
    // The train has taken its place on the waiting path; a start takes it off again.
    void MarkOnWaitingPath() { isBuffer_ = true; }

    // Wagons not yet marked occupied. It lags the lifecycle manager's SlotsNotYetGiven while
    // handed boxes wait to be loaded.
    int WagonsNotYetOccupied() const;
    // The lifecycle manager still counts free slots.
    bool HasAvailableWagonsSlots() const;

    // Makes a pooled engine into a new train on `spline` at `percent` and starts it. The bus
    // must outlive the train's run.
    void Init(const MaterialsData& materialDataName, std::vector<FreightWagon*> wagons,
              float percent, engine::SplinePath* spline, int countWagons, IPublisher* eventBus);
    void Move();
    // With the flag false the stop is reported (TrainStoppedEvent); with true it is silent.
    void Stop(bool isStoppedForMainTrail);
    // A tap on the train or one of its wagons: a stopped train asks to move.
    void ClickMove();
    // The refusal flash: red outlines that fade back to grey.
    void NotCanMoveEffect();
    void SetBonusType(game::BonusType bonusType);
    void EnableOutline();
    void VipOutline();
    // The loading of the wagons with the boxes feeders hand the train.
    TrainCargo& Cargo() { return cargo_; }
    void InvokeOnEndPath();
    // Tear-down before the engine goes back to its pool, the engine's one reset path: the
    // next train built on it starts as new, whatever this one was doing.
    void Disable();
    void SetIndex();

    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    static void ShakeBody(engine::SceneObject& part);
    void OnJunction(std::span<const engine::PassedNode> passed);
    void OnMotionApplied();
    void FollowerOnBeginningReached(double percent);
    void FollowerOnEndReached(double percent);
    void SwitchSpline(const engine::NodeConnection& from, const engine::NodeConnection& to);

    static inline int staticIndex_ = 0;

    engine::PathFollower* follower_ = nullptr;
    engine::MeshRenderer* meshRenderer_ = nullptr;
    Wagon* wagon_ = nullptr;
    double lastPercent_ = 0;
    engine::ParticleSystem* particleSystem_ = nullptr;
    TrainLifecycleManager* lifecycleManager_ = nullptr;
    TrainNodeBehavior* nodeBehavior_ = nullptr;
    TrainCollisionHandler* collisionHandler_ = nullptr;
    engine::Collider* body_ = nullptr;
    int index_ = 0;
    int waitingPathIndex_ = 0;
    TrainOutline outline_;
    IPublisher* eventBus_ = nullptr;
    engine::Material vipMaterial_;
    engine::Material baseMaterial_;
    bool subscribed_ = false;
    engine::Color color_ = engine::Color::Clear();
    std::vector<FreightWagon*> wagons_;
    bool canBeInteracted_ = false;
    bool isBuffer_ = false;
    game::BonusType bonusType_ = game::BonusType::Normal;
    TrainCargo cargo_;
};

}  // namespace game
