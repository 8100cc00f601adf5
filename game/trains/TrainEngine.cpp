// TrainEngine: movement, junctions, loading and reports of one train.
#include "game/trains/TrainEngine.h"

#include <algorithm>

#include "engine/core/ObjectHandle.h"
#include "engine/core/Platform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/fx/MeshRenderer.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/tracks/JunctionSwitch.h"
#include "engine/tracks/PassedNode.h"
#include "engine/tracks/PathFollower.h"
#include "engine/tracks/SplinePath.h"
#include "engine/tracks/TrackNode.h"
#include "game/core/events/TrainEvents.h"
#include "game/trains/FreightWagon.h"
#include "game/trains/TrainCollisionHandler.h"
#include "game/trains/TrainEffects.h"
#include "game/trains/TrainLifecycleManager.h"
#include "game/trains/TrainNodeBehavior.h"
#include "game/trains/WaitingPath.h"

namespace game {
namespace {

using engine::Bridge;
using engine::PathDirection;

// Compares the two enums by number, so both have to number their directions alike.
bool Matches(PathDirection travel, Bridge::Direction wanted) {
    return static_cast<int>(travel) == static_cast<int>(wanted);
}

// Subscribing and unsubscribing both build the handler here, so that Disable names the same engine
// and method as Init did.
engine::Event<>::Handler ClickHandler(TrainEngine* engine) {
    return engine::Event<>::Handler(engine, &TrainEngine::ClickMove);
}

}  // namespace

// Defined here because the conversion to the base class needs the full PathFollower type, which
// the header only declares.
engine::PathTracer* TrainEngine::Tracer() const {
    return follower_;
}

int TrainEngine::WagonsNotYetOccupied() const {
    return static_cast<int>(std::count_if(wagons_.begin(), wagons_.end(),
                                          [](const FreightWagon* w) { return !w->IsOccupied(); }));
}

bool TrainEngine::HasAvailableWagonsSlots() const {
    return lifecycleManager_ && lifecycleManager_->HasAvailableWagonsSlots();
}

// All parts are looked up before any Setup call, because those calls pass the found pointers on. A
// part that is missing stays null and its own Setup is skipped.
void TrainEngine::OnCreate() {
    engine::SceneObject& object = Object();
    follower_ = object.GetComponent<engine::PathFollower>();
    wagon_ = object.GetComponent<Wagon>();
    lifecycleManager_ = object.GetComponent<TrainLifecycleManager>();
    nodeBehavior_ = object.GetComponent<TrainNodeBehavior>();
    collisionHandler_ = object.GetComponentInChildren<TrainCollisionHandler>(true);
    body_ = object.GetComponent<engine::Collider>();
    meshRenderer_ = object.GetComponentInChildren<engine::MeshRenderer>(true);
    particleSystem_ = object.GetComponentInChildren<engine::ParticleSystem>(true);
    if (wagon_ && !wagon_->tracer) {
        wagon_->tracer = follower_;
    }
    if (lifecycleManager_) {
        lifecycleManager_->Setup(this, meshRenderer_, particleSystem_, wagon_, follower_);
    }
    if (nodeBehavior_) {
        // The three callbacks differ in what they report: the first publishes that the train is
        // ready and marks it so, the second publishes the back step event, and the last marks the
        // train ready without an event. The bus is checked at call time, since Init sets it after
        // this runs.
        nodeBehavior_->Setup(
            this, follower_,
            [this] {
                if (eventBus_) {
                    eventBus_->Publish(TrainReadyForGameplayEvent(this));
                }
                MarkReady();
            },
            [this] {
                if (eventBus_) {
                    eventBus_->Publish(OpenBackStepEvent());
                }
            },
            [this] { MarkReady(); });
    }
    if (collisionHandler_) {
        collisionHandler_->Setup(this, follower_);
    }
    cargo_.Setup(*this, lifecycleManager_);
    // The outline every train shows is added once, off, when the pool makes the copy, so a
    // spawn adds no component.
    outline_.Setup(object, meshRenderer_ ? meshRenderer_->Object() : object, wagons_);
    outline_.Prepare();
}

void TrainEngine::OnEnable() {
    // A pooled engine can be enabled many times; the flag keeps the follower from holding each
    // handler twice, which would handle every junction twice.
    if (subscribed_ || !follower_) {
        return;
    }
    subscribed_ = true;
    follower_->OnNodePassed.Subscribe({this, &TrainEngine::OnJunction});
    follower_->OnMotionApplied.Subscribe({this, &TrainEngine::OnMotionApplied});
    follower_->OnBeginningReached.Subscribe({this, &TrainEngine::FollowerOnBeginningReached});
    follower_->OnEndReached.Subscribe({this, &TrainEngine::FollowerOnEndReached});
}

void TrainEngine::OnDestroy() {
    // The follower is a component of the same object; it is still whole while this runs.
    if (!subscribed_ || !follower_) {
        return;
    }
    follower_->OnNodePassed.Unsubscribe({this, &TrainEngine::OnJunction});
    follower_->OnMotionApplied.Unsubscribe({this, &TrainEngine::OnMotionApplied});
    follower_->OnBeginningReached.Unsubscribe({this, &TrainEngine::FollowerOnBeginningReached});
    follower_->OnEndReached.Unsubscribe({this, &TrainEngine::FollowerOnEndReached});
    subscribed_ = false;
}

// Expects an engine that is new or has been through Disable. A follow flag left on would make the
// closing Move return at once, without wagon animations or a cleared waiting path mark.
void TrainEngine::Init(const MaterialsData& materialDataName, std::vector<FreightWagon*> wagons,
                       float percent, engine::SplinePath* spline, int countWagons,
                       IPublisher* eventBus) {
    eventBus_ = eventBus;
    wagons_ = std::move(wagons);
    MarkNotReady();
    // Runs first among the steps that read the train's look: the base material and the colour
    // below are taken from what it has set up.
    lifecycleManager_->Initialize(materialDataName, wagons_, percent, spline, countWagons);
    if (meshRenderer_) {
        // Assigned from the slot itself, so the material's strings reuse their storage.
        const std::vector<engine::Material>& materials = meshRenderer_->Materials();
        if (materials.empty()) {
            baseMaterial_ = engine::Material{};
        } else {
            // This copy is what SetBonusType puts back when a train returns to Normal, so it has
            // to be taken before the first SetBonusType call below.
            baseMaterial_ = materials.front();
        }
    }
    for (FreightWagon* wagon : wagons_) {
        wagon->OnMove.Subscribe(ClickHandler(this));
    }
    wagon_->OnMove.Subscribe(ClickHandler(this));
    color_ = lifecycleManager_->TrainColor();
    SetIndex();
    EnableOutline();
    SetBonusType(game::BonusType::Normal);
    Move();
}

void TrainEngine::Move() {
    // A train already rolling is left as it is, so repeated calls neither restart the wagon
    // animations nor puff again.
    if (follower_->Follow()) {
        return;
    }
    follower_->SetFollow(true);
    for (FreightWagon* wagon : wagons_) {
        wagon->MoveAnim.Play();
    }
    isBuffer_ = false;
    if (engine::SceneObject* puff = Object().Find(kPuffName)) {
        if (auto* particles = puff->GetComponent<engine::ParticleSystem>()) {
            TrainEffects::Puff(*particles);
        }
    }
}

// The collision handler passes true, so queuing behind another train publishes nothing. Readiness
// and the waiting path mark are left untouched.
void TrainEngine::Stop(bool isStoppedForMainTrail) {
    follower_->SetFollow(false);
    for (FreightWagon* wagon : wagons_) {
        wagon->MoveAnim.Pause();
    }
    if (!isStoppedForMainTrail && eventBus_) {
        eventBus_->Publish(TrainStoppedEvent());
    }
}

void TrainEngine::ClickMove() {
    // Only the request is published here; the train itself does not start. Taps on a rolling train
    // are dropped.
    if (!follower_->Follow() && eventBus_) {
        eventBus_->Publish(TrainMoveRequestEvent(this));
    }
}

void TrainEngine::OnMotionApplied() {
    // SwitchSpline measures the run past a node from this value, so it is refreshed after each
    // applied motion.
    lastPercent_ = follower_->Percent();
    if (wagon_) {
        wagon_->UpdateOffset();
    }
}

void TrainEngine::FollowerOnBeginningReached(double percent) {
    lastPercent_ = percent;
}

void TrainEngine::FollowerOnEndReached(double percent) {
    lastPercent_ = percent;
}

// Judges the first node of the batch and no other. The node behaviour can end the handling by
// returning false; otherwise the first active bridge that fits the train's connection and
// direction switches the path.
void TrainEngine::OnJunction(std::span<const engine::PassedNode> passed) {
    if (passed.empty() || !passed[0].node) {
        return;
    }
    engine::TrackNode& node = *passed[0].node;
    if (!nodeBehavior_->ProcessNode(node)) {
        return;
    }
    auto* junction = node.Object().GetComponent<engine::JunctionSwitch>();
    auto* waitingPath = node.Object().GetComponent<WaitingPath>();
    if (!junction || junction->bridges.empty()) {
        return;
    }
    if (waitingPath) {
        // A node that is not an exit gives the train its place; an exit node uses the place stored
        // on entry, which is why the index is kept in the engine.
        if (!waitingPath->exitWaiting) {
            waitingPathIndex_ = waitingPath->EnterWaitingPath(*this);
            MarkOnWaitingPath();
        }
        // Has to run before the loop, so that the bridges read below are in the state this call
        // leaves them in.
        waitingPath->SwitchJunction(waitingPathIndex_, *this);
    }
    const auto& connections = node.Connections();
    const engine::SplinePath* path = follower_->Path();
    for (const Bridge& bridge : junction->bridges) {
        if (!bridge.active || bridge.a == bridge.b) {
            continue;
        }
        // A path that is not among the node's connections counts as connection 0.
        const int found = path ? node.ConnectionIndexOf(*path) : -1;
        const int current = found < 0 ? 0 : found;
        const int count = static_cast<int>(connections.size());
        // Bridges hold plain indices into the connections, so one that points outside the list is
        // skipped before it is used.
        if (bridge.a < 0 || bridge.b < 0 || bridge.a >= count || bridge.b >= count) {
            continue;
        }
        // A bridge works from both ends: with a = 0 and b = 2, a train on connection 0 goes to 2
        // and a train on 2 goes to 0. Returning after the switch matters, because a later bridge
        // would be judged against the new path with the old node data.
        if (current == bridge.a) {
            if (!Matches(follower_->Direction(), bridge.bDirection)) {
                continue;
            }
            SwitchSpline(connections[bridge.a], connections[bridge.b]);
            return;
        }
        if (current == bridge.b) {
            if (!Matches(follower_->Direction(), bridge.aDirection)) {
                continue;
            }
            SwitchSpline(connections[bridge.b], connections[bridge.a]);
            return;
        }
    }
}

// Moves the train to the other path without losing distance: a train 0.3 past the node on the old
// path lands 0.3 past it on the new one. The excess is measured while the follower is still on the
// old path, and the direction is settled before the distance is applied.
void TrainEngine::SwitchSpline(const engine::NodeConnection& from,
                               const engine::NodeConnection& to) {
    if (!from.path || !to.path) {
        return;
    }
    const engine::SplinePath& fromPath = *from.path;
    const double fromPercent = fromPath.PointPercent(from.pointIndex);
    float excess = fromPath.LengthBetween(fromPercent, follower_->UnclipPercent(lastPercent_));
    // On a loop the node may sit at the seam: the run past it is the short way round.
    if (fromPath.IsClosed() && excess > fromPath.Length() / 2) {
        // On a loop of length 100 with the node at the seam, a measured 99.7 becomes 0.3.
        excess = fromPath.Length() - excess;
    }
    follower_->SetPath(to.path);
    // The follower is rebuilt on the new path before the node's percent is clipped and the train
    // placed there.
    follower_->RebuildImmediate();
    const double toPercent = to.path->PointPercent(to.pointIndex);
    const double start = follower_->ClipPercent(toPercent);
    const engine::Vec3 a = fromPath.EvaluateForward(fromPercent);
    const engine::Vec3 b = to.path->EvaluateForward(toPercent);
    // A negative dot product means the two paths run against each other at the node, for example
    // forward (0, 0, 1) against (0, 0, -1), giving -1. The travel direction is then reversed so
    // that the train keeps heading the same way in the world.
    if (a.x * b.x + a.y * b.y + a.z * b.z < 0) {
        follower_->SetDirection(engine::Reversed(follower_->Direction()));
    }
    // Reads the direction again, since it may just have been reversed; the old one would carry the
    // excess back across the node.
    follower_->SetPercent(follower_->Travel(start, excess, follower_->Direction()));
    // The wagon gets both node indices and the new direction, then its offset is updated at once,
    // so it does not wait for the next applied motion.
    wagon_->EnterSplineSegment(from.pointIndex, to.path, to.pointIndex, follower_->Direction());
    wagon_->UpdateOffset();
}

void TrainEngine::NotCanMoveEffect() {
    outline_.FlashRefusal();
    ShakeBody(Object());
    for (FreightWagon* wagon : wagons_) {
        ShakeBody(wagon->Object());
    }
}

void TrainEngine::ShakeBody(engine::SceneObject& part) {
    // A part without a child of this name does not shake, and the rest of the train still does.
    if (engine::SceneObject* body = part.Find(kBodyName)) {
        TrainEffects::Shake(*body);
    }
}

void TrainEngine::EnableOutline() {
    outline_.ShowBase();
}

void TrainEngine::VipOutline() {
    outline_.ShowVip();
}

// The old outline goes before the material changes and the new one is shown after it. A kind other
// than Vip or Normal is stored but leaves the look as it is.
void TrainEngine::SetBonusType(game::BonusType bonusType) {
    bonusType_ = bonusType;
    if (bonusType == game::BonusType::Vip) {
        outline_.Remove();
        lifecycleManager_->SetMaterial(vipMaterial_);
        VipOutline();
    } else if (bonusType == game::BonusType::Normal) {
        outline_.Remove();
        lifecycleManager_->SetMaterial(baseMaterial_);
        EnableOutline();
    }
}

void TrainEngine::InvokeOnEndPath() {
    wagon_->EndPath();
    if (eventBus_) {
        eventBus_->Publish(TrainEndPathEvent(this));
    }
}

// Handlers are taken off before the list is cleared, since afterwards the wagons can no longer be
// reached from here. One left behind would let a tap on a reused wagon ask this engine to move.
void TrainEngine::Disable() {
    lifecycleManager_->Shutdown();
    outline_.Remove();
    wagon_->OnMove.Unsubscribe(ClickHandler(this));
    for (FreightWagon* wagon : wagons_) {
        wagon->OnMove.Unsubscribe(ClickHandler(this));
    }
    // Clearing keeps the list's storage, which TakeWagonList then hands to the next train.
    wagons_.clear();
    // A train taken back while it rolls (a restart during play) must not hand its follow flag
    // or its place on the waiting path to the next train: that one would start as if parked
    // and run through the train ahead.
    follower_->SetFollow(false);
    // SwitchSpline may have left the follower running backward, so the direction is reset for the
    // next path.
    follower_->SetDirection(engine::PathDirection::Forward);
    isBuffer_ = false;
    MarkNotReady();
    bonusType_ = game::BonusType::Normal;
    waitingPathIndex_ = 0;
}

// Numbers rise by one with each call, starting at 0, across all engines. The collision handler
// relies on the lower number being the older train, and the loading routine on a reused engine
// getting a different one.
void TrainEngine::SetIndex() {
    index_ = staticIndex_;
    ++staticIndex_;
}

}  // namespace game
