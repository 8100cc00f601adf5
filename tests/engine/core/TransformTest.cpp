// Transforms keep their world values: every change above a transform shows in it, however many
// changes come between two reads, and the kept values match the levels applied one by one.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {
namespace {

void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4);
    EXPECT_NEAR(actual.y, expected.y, 1e-4);
    EXPECT_NEAR(actual.z, expected.z, 1e-4);
}

struct Level {
    Vec3 position;
    float rotation;
    Vec3 scale;
};

// A point through the levels from the innermost out, as the parents would place it.
Vec3 ByHand(const std::vector<Level>& levels, Vec3 p) {
    for (auto level = levels.rbegin(); level != levels.rend(); ++level) {
        const Vec3 s = Vec3::Scale(p, level->scale);
        const float r = level->rotation * std::numbers::pi_v<float> / 180;
        p = level->position +
            Vec3{s.x * std::cos(r) - s.y * std::sin(r), s.x * std::sin(r) + s.y * std::cos(r), s.z};
    }
    return p;
}

TEST(Transform, ThroughTurnedAndStretchedParentsAsLevelByLevel) {
    const std::vector<std::vector<Level>> chains = {
        {{{3, -2, 1}, 30, {2, 0.5f, 1}}, {{1, 1, 0}, -75, {1, 3, 2}}},
        {{{0, 0, 0}, 90, {1, 1, 1}}, {{5, 0, 0}, 0, {-1, 2, 1}}, {{0, 2, 1}, 45, {0.5f, 0.5f, 4}}},
        {{{-4, 7, 0}, 180, {3, 3, 3}}},
    };
    const Vec3 point{0.7f, -1.3f, 0.4f};
    for (const std::vector<Level>& chain : chains) {
        Scene scene;
        SceneObject* parent = nullptr;
        for (const Level& level : chain) {
            SceneObject& object = scene.CreateObject("level", parent);
            object.GetTransform().SetLocalPosition(level.position);
            object.GetTransform().SetLocalRotation(level.rotation);
            object.GetTransform().SetLocalScale(level.scale);
            parent = &object;
        }
        const Transform& inner = parent->GetTransform();
        ExpectNear(inner.TransformPoint(point), ByHand(chain, point));
        ExpectNear(inner.Position(), ByHand(chain, {}));
        ExpectNear(inner.TransformVector(point), ByHand(chain, point) - ByHand(chain, {}));
        ExpectNear(inner.InverseTransformPoint(inner.TransformPoint(point)), point);
    }
}

TEST(Transform, EveryChangeAboveShowsBelowWhateverWasReadBetween) {
    Scene scene;
    SceneObject& top = scene.CreateObject("top");
    SceneObject& middle = scene.CreateObject("middle", &top);
    SceneObject& bottom = scene.CreateObject("bottom", &middle);
    middle.GetTransform().SetLocalPosition({1, 0, 0});
    bottom.GetTransform().SetLocalPosition({0, 1, 0});
    ExpectNear(bottom.GetTransform().Position(), {1, 1, 0});

    // Two changes with no read between: the second finds everything below already stale.
    top.GetTransform().SetLocalPosition({10, 0, 0});
    top.GetTransform().SetLocalScale({2, 2, 2});
    ExpectNear(bottom.GetTransform().Position(), {12, 2, 0});

    // The middle read alone, then the top changed: the bottom was never read in between.
    top.GetTransform().SetLocalRotation(90);
    ExpectNear(middle.GetTransform().Position(), {10, 2, 0});
    top.GetTransform().SetLocalPosition({0, 0, 0});
    ExpectNear(bottom.GetTransform().Position(), {-2, 2, 0});
    EXPECT_FLOAT_EQ(bottom.GetTransform().Rotation(), 90);
    ExpectNear(bottom.GetTransform().LossyScale(), {2, 2, 2});
}

TEST(Transform, VersionMovesWithAParentOnlyWhileItIsTheParent) {
    Scene scene;
    SceneObject& first = scene.CreateObject("first");
    SceneObject& second = scene.CreateObject("second");
    SceneObject& child = scene.CreateObject("child", &first);
    const auto readVersion = [&] {
        child.GetTransform().Position();  // a cache notes the version when it reads
        return child.GetTransform().Version();
    };
    std::uint64_t version = readVersion();
    first.GetTransform().SetLocalPosition({1, 0, 0});
    EXPECT_NE(readVersion(), version);

    second.GetTransform().SetLocalPosition({0, 5, 0});
    child.SetParent(&second, false);
    ExpectNear(child.GetTransform().Position(), {0, 5, 0});
    version = readVersion();
    first.GetTransform().SetLocalPosition({2, 0, 0});
    EXPECT_EQ(readVersion(), version);
    second.GetTransform().SetLocalRotation(10);
    EXPECT_NE(readVersion(), version);
}

TEST(Transform, ZeroScaleMapsBackToZeroOnThatAxis) {
    Scene scene;
    SceneObject& flat = scene.CreateObject("flat");
    flat.GetTransform().SetLocalPosition({1, 2, 3});
    flat.GetTransform().SetLocalScale({0, 2, 1});
    ExpectNear(flat.GetTransform().InverseTransformPoint({5, 6, 3}), {0, 2, 0});
}

}  // namespace
}  // namespace engine
