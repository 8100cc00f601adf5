// The two tweens that move an object relative to another one.
#include <gtest/gtest.h>

#include "engine/core/BasicDevice.h"
#include "engine/core/ResourceStore.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/runtime/Runtime.h"
#include "game/level/DataExtensions.h"

namespace game {
namespace {

class RelativeTweens : public ::testing::Test {
protected:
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
    anchor.SetPosition({100, 0, 0});
    Run(1);
    const float t = 31.0f / 60.0f;
    ExpectNear(moving.Position(), engine::Vec3{100 + 10 * (1 - t), 2 * t, 0});
    Run(40);
    ExpectNear(moving.Position(), engine::Vec3{100, 2, 0});
}

TEST_F(RelativeTweens, ArcRisesToItsHeightAtTheMiddleInTargetSpace) {
    anchor.SetPosition({5, 5, 0});
    anchor.SetLocalRotation(90);
    moving.SetPosition({5, 5, 0});
    DataExtensions::TweenMoveInTargetLocalSpaceWithArc(moving, anchor, {2, 0, 0}, 3, 1);
    Run(30);
    SCOPED_TRACE("half way, turned with the target");
    ExpectNear(moving.Position(), engine::Vec3{5, 6, 3});
    Run(31);
    ExpectNear(moving.Position(), engine::Vec3{5, 7, 0});
}

}  // namespace
}  // namespace game
