// PooledCopies: what a copy given back to its pool must be, whatever its last use left on it:
// as new, so whoever takes it next builds a fresh engine, wagon or box on it. Each check names
// the first thing left over.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/Platform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tracks/PathFollower.h"
#include "engine/tween/TweenEngine.h"
#include "game/boxes/Box.h"
#include "game/trains/FreightWagon.h"
#include "game/trains/LastWagon.h"
#include "game/trains/TrainEngine.h"
#include "game/trains/TrainLifecycleManager.h"

namespace game::PooledCopies {

// Checks that an engine, wagon or box returned to its pool carries nothing over from its last use.
// Each check runs through the state in a fixed order and returns at the first mismatch, with
// Leftover turning the message into a gtest failure, so a copy with several leftovers reports just
// one. The wagon and box checks finish with RunningTweens, which changes the tween engine as well
// as reading it.
inline ::testing::AssertionResult Leftover(const char* what) {
    return ::testing::AssertionFailure() << what;
}

// Tweens still running on the target; ending them is harmless, as none should be left.
inline int RunningTweens(const void* target) {
    // The number Kill returns serves as the count, so a target found with tweens no longer has
    // them afterwards.
    return engine::Platform::Tweens().Kill(target);
}

// The follower and the lifecycle manager are dereferenced without a test, so the engine must have
// both.
inline ::testing::AssertionResult EngineIsAsNew(const TrainEngine& engine) {
    const engine::PathFollower& follower = *engine.Follower();
    if (engine.Object().ActiveSelf()) {
        return Leftover("the engine is active");
    }
    if (follower.Follow()) {
        return Leftover("the engine still follows its path");
    }
    if (follower.Direction() != engine::PathDirection::Forward) {
        return Leftover("the engine runs backward");
    }
    if (follower.Path()) {
        return Leftover("the engine is still on a path");
    }
    if (engine.IsBuffer()) {
        return Leftover("the engine is still on the waiting path");
    }
    if (engine.CanBeInteracted()) {
        return Leftover("the engine can still be tapped");
    }
    if (engine.BonusType() != BonusType::Normal) {
        return Leftover("the engine is still a VIP");
    }
    if (!engine.Wagons().empty()) {
        return Leftover("the engine still has wagons");
    }
    if (engine.Outline()) {
        return Leftover("the engine still holds an outline");
    }
    if (engine.LifecycleManager()->SlotsNotYetGiven() != 0) {
        return Leftover("the engine still counts free slots");
    }
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult WagonIsAsNew(const FreightWagon& wagon) {
    if (wagon.Object().ActiveSelf()) {
        return Leftover("the wagon is active");
    }
    // The loaded state and the visible load are separate, so either one left behind fails the
    // check.
    if (wagon.IsOccupied() || wagon.boxInWagonObj->ActiveSelf()) {
        return Leftover("the wagon is loaded or shows a load");
    }
    // One remaining pointer is enough: a wagon cut from its neighbours but still naming its train
    // fails too.
    if (wagon.front || wagon.back || wagon.Train) {
        return Leftover("the wagon is still linked to a train");
    }
    if (wagon.tracer->Path() || wagon.tracer->Direction() != engine::PathDirection::Forward) {
        return Leftover("the wagon is still on a path or runs backward");
    }
    // A listener from the previous train would otherwise hear the events of the next one.
    if (wagon.OnMove.HasSubscribers() || wagon.OnEndPath.HasSubscribers()) {
        return Leftover("the wagon still has listeners");
    }
    // Only the end of a chain should carry the marker, and the next train may place this copy in
    // the middle.
    if (LastWagon::IsOn(wagon.Object())) {
        return Leftover("the wagon still carries the LastWagon marker");
    }
    if (wagon.MoveAnim.Playing()) {
        return Leftover("the wagon still plays its running animation");
    }
    // Comes last because asking ends the tweens; a wagon that failed earlier keeps them running.
    if (RunningTweens(wagon.WagonOutline) != 0) {
        return Leftover("the wagon's outline still runs a tween");
    }
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult BoxIsAsNew(const Box& box) {
    if (box.Object().ActiveSelf()) {
        return Leftover("the box is active");
    }
    // Clear stands for a box that has not been given a colour.
    if (!(box.Color == engine::Color::Clear())) {
        return Leftover("the box keeps its colour");
    }
    if (box.isJumping || box.IsMoving()) {
        return Leftover("the box is still jumping or sliding");
    }
    // A scale tween cut off midway leaves no tween to find, but does leave the scale off 1.
    if (box.GetTransform().LocalScale() != engine::Vec3::One()) {
        return Leftover("the box is not at scale 1");
    }
    if (box.OnBoxDisabled.HasSubscribers()) {
        return Leftover("the box still has a release handler");
    }
    // The tweens are looked up by the address of the box's transform, so ones started on another
    // target are not counted here.
    if (RunningTweens(&box.GetTransform()) != 0) {
        return Leftover("the box still runs a tween");
    }
    return ::testing::AssertionSuccess();
}

}  // namespace game::PooledCopies
