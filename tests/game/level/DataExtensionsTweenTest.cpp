// The two tweens that move an object relative to another one.
#include <gtest/gtest.h>

#include "engine/core/BasicDevice.h"
#include "engine/core/Platform.h"
#include "engine/core/ResourceStore.h"
#include "engine/core/Scene.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/runtime/Runtime.h"
#include "engine/tween/TweenEngine.h"
#include "engine/tween/TweenSequence.h"
#include "game/level/DataExtensions.h"

namespace game {
namespace {

// Runs the two relative moves on a real runtime and checks where the moved object stands after a
// counted number of frames, 60 to the second. The tests start a move, step some frames, then
// shift, turn or destroy one of the two objects and step on. The path is measured in the reference
// object's space, so whatever happens to the reference shows in the moved object's world position.
class RelativeTweens : public ::testing::Test {
protected:
    // The runtime is built from the three members above it and the references below come out of
    // its scene, so this order of declaration must stay.
    engine::ResourceStore resources{RAILBOX_ASSETS_DIR};
    engine::MemoryPreferenceStore preferences;
    engine::BasicDevice device{"test"};
    engine::Runtime runtime{resources, preferences, device};
    engine::SceneObject& mover = runtime.GetScene().CreateObject("mover");
    engine::SceneObject& target = runtime.GetScene().CreateObject("target");
    engine::Transform& moving = mover.GetTransform();
    engine::Transform& anchor = target.GetTransform();

    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            runtime.Step();
        }
    }
};

// Allows 0.001 on each axis, as interpolated and rotated floats do not land on exact values.
void ExpectNear(engine::Vec3 actual, engine::Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

TEST_F(RelativeTweens, OffsetTweenFollowsAMovingTarget) {
    moving.SetPosition({10, 0, 0});
    DataExtensions::TweenMoveInTargetLocalSpace(moving, anchor, {0, 2, 0}, 1)
        .SetEase(engine::Ease::Linear);
    Run(30);
    // The jump in mid-move shows that the anchor's position is read anew while the move runs, not
    // once at its start.
    anchor.SetPosition({100, 0, 0});
    Run(1);
    // 31 frames give t of about 0.517: the starting offset of 10 has shrunk to about 4.83 and the
    // height has grown to about 1.03, so x is about 104.83.
    const float t = 31.0f / 60.0f;
    ExpectNear(moving.Position(), engine::Vec3{100 + 10 * (1 - t), 2 * t, 0});
    // 71 frames in all, past the 60 of the move, so it rests on the final offset.
    Run(40);
    ExpectNear(moving.Position(), engine::Vec3{100, 2, 0});
}

TEST_F(RelativeTweens, ArcRisesToItsHeightAtTheMiddleInTargetSpace) {
    anchor.SetPosition({5, 5, 0});
    // A quarter turn takes the target's x axis onto the world's y axis, so the end offset {2, 0,
    // 0} lies at y + 2.
    anchor.SetLocalRotation(90);
    moving.SetPosition({5, 5, 0});
    DataExtensions::TweenMoveInTargetLocalSpaceWithArc(moving, anchor, {2, 0, 0}, 3, 1);
    // Half way the path has covered 1 of its 2 units, giving y 6, and the arc stands at its full
    // height of 3 along z.
    Run(30);
    SCOPED_TRACE("half way, turned with the target");
    ExpectNear(moving.Position(), engine::Vec3{5, 6, 3});
    Run(31);
    ExpectNear(moving.Position(), engine::Vec3{5, 7, 0});
}

// Either relative move, for the cases where the kind does not matter.
struct MoveKind {
    const char* name;
    // A plain function pointer is enough since the lambdas capture nothing, which also lets the
    // table be constexpr. Both moves last one second, so the frame counts below fit either.
    engine::TweenHandle (*start)(engine::Transform& moving, engine::Transform& reference);
};
constexpr MoveKind kMoveKinds[] = {
    {"offset",
     [](engine::Transform& moving, engine::Transform& reference) {
         return DataExtensions::TweenMoveInTargetLocalSpace(moving, reference, {0, 2, 0}, 1);
     }},
    {"arc",
     [](engine::Transform& moving, engine::Transform& reference) {
         return DataExtensions::TweenMoveInTargetLocalSpaceWithArc(moving, reference, {2, 0, 0}, 3,
                                                                   1);
     }},
};

TEST_F(RelativeTweens, DestroyingTheReferenceObjectMidwayEndsTheMoveWhereItIs) {
    for (const MoveKind& kind : kMoveKinds) {
        SCOPED_TRACE(kind.name);
        engine::Scene& scene = runtime.GetScene();
        engine::SceneObject& object = scene.CreateObject("moved");
        engine::SceneObject& reference = scene.CreateObject("reference");
        object.GetTransform().SetPosition({10, 0, 0});
        int killed = 0;
        const engine::TweenHandle move =
            kind.start(object.GetTransform(), reference.GetTransform()).OnKill([&] { ++killed; });
        Run(20);
        const engine::Vec3 reached = object.GetTransform().Position();
        scene.Destroy(reference);
        // One step passes before the handle is asked, so the move need not end inside Destroy
        // itself.
        Run(1);
        EXPECT_FALSE(move.IsActive());
        // Longer than the 40 frames the move had left, so a move still running would leave
        // `reached`.
        Run(60);
        ExpectNear(object.GetTransform().Position(), reached);
        EXPECT_EQ(killed, 0) << "ended silently, as when the moved object goes";
    }
}

TEST_F(RelativeTweens, DestroyingTheMovedObjectMidwayEndsTheMove) {
    for (const MoveKind& kind : kMoveKinds) {
        SCOPED_TRACE(kind.name);
        engine::Scene& scene = runtime.GetScene();
        engine::SceneObject& object = scene.CreateObject("moved");
        engine::SceneObject& reference = scene.CreateObject("reference");
        const engine::TweenHandle move =
            kind.start(object.GetTransform(), reference.GetTransform());
        Run(20);
        scene.Destroy(object);
        Run(1);
        EXPECT_FALSE(move.IsActive());
        // Shifting the reference and stepping on would bring out a move that still writes to the
        // destroyed object.
        reference.GetTransform().SetPosition({5, 5, 0});
        Run(60);
    }
}

// Inside a sequence the move cannot be killed alone: it writes nothing more and the sequence
// goes on, as it does past a step whose target object is gone.
TEST_F(RelativeTweens, InASequenceTheReferenceGoingStopsOnlyTheMove) {
    for (const MoveKind& kind : kMoveKinds) {
        SCOPED_TRACE(kind.name);
        engine::Scene& scene = runtime.GetScene();
        engine::SceneObject& object = scene.CreateObject("moved");
        engine::SceneObject& reference = scene.CreateObject("reference");
        object.GetTransform().SetPosition({10, 0, 0});
        bool completed = false;
        engine::TweenSequence sequence = engine::Platform::Tweens().Sequence();
        sequence.Append(kind.start(object.GetTransform(), reference.GetTransform()));
        // Set before Play, so the completion cannot be missed.
        sequence.OnComplete([&] { completed = true; });
        sequence.Play();
        Run(20);
        const engine::Vec3 reached = object.GetTransform().Position();
        scene.Destroy(reference);
        // With the 20 frames before, 80 pass in all, enough for the one-second step to run out and
        // the sequence to complete.
        Run(60);
        ExpectNear(object.GetTransform().Position(), reached);
        EXPECT_TRUE(completed);
    }
}

}  // namespace
}  // namespace game
