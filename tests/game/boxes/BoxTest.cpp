// Box and BoxLine: places and delays of a line, colour matching, the jump and the release.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/BasicDevice.h"
#include "engine/core/ResourceStore.h"
#include "engine/fx/OutlineEffect.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/runtime/Runtime.h"
#include "game/boxes/Box.h"
#include "game/boxes/BoxLine.h"
#include "game/level/MaterialsData.h"

namespace game {
namespace {

using engine::Vec3;

// Runs real boxes in a live runtime and checks where they are after a given number of fixed steps.
// The fixture sets a spawn point at x = 10 and a front point at x = 0, and its line holds pointers
// to both transforms. Tests make boxes, hand them to the line or drive them directly, then let
// time pass with Run before they look. The members depend on each other in declaration order: the
// runtime is built from the stores and the device, the two points from the runtime's scene, and
// the line from the points.
class BoxTest : public ::testing::Test {
protected:
    BoxTest() {
        spawn.GetTransform().SetPosition({10, 0, 0});
        front.GetTransform().SetPosition({0, 0, 0});
        red.Color = {1, 0, 0, 1};
        red.ItemMaterial = {"RedItem", {1, 0, 0, 1}, "circle"};
    }

    // Just the matching colour varies; the item material stays the red one. The outline starts
    // disabled, so a later IsOpen can be true only if something has opened the box.
    Box& MakeBox(engine::Color color = {1, 0, 0, 1}) {
        engine::SceneObject& object = runtime.GetScene().CreateObject("box");
        engine::SceneObject& crate = runtime.GetScene().CreateObject("crate", &object);
        engine::SceneObject& item = runtime.GetScene().CreateObject("item", &object);
        item.AddComponent<engine::OutlineEffect>().SetEnabled(false);
        Box& box = object.AddComponent<Box>();
        box.SetParts(&crate, {&item});
        MaterialsData material = red;
        material.Color = color;
        box.Init(material);
        return box;
    }
    void Run(float seconds) {
        // Adding a half rounds to the nearest frame. Without it a quotient of 2.9999 would be cut
        // to 2 and the run would end a step early.
        const int frames = static_cast<int>(seconds / engine::FrameTime::kFixedStep + 0.5f);
        for (int i = 0; i < frames; ++i) {
            runtime.Step();
        }
    }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
    static bool IsOpen(const Box& box) {
        return !box.Crate()->ActiveSelf() &&
               box.Items()[0]->GetComponent<engine::OutlineEffect>()->Enabled();
    }

    engine::ResourceStore resources{RAILBOX_ASSETS_DIR};
    engine::MemoryPreferenceStore preferences;
    engine::BasicDevice device{"test"};
    engine::Runtime runtime{resources, preferences, device};
    engine::SceneObject& spawn = runtime.GetScene().CreateObject("spawn");
    engine::SceneObject& front = runtime.GetScene().CreateObject("front");
    MaterialsData red;
    BoxLine line{&spawn.GetTransform(), &front.GetTransform()};
};

TEST_F(BoxTest, ALineSlidesItsBoxesToTheirPlacesOneTenthApart) {
    Box& a = MakeBox();
    Box& b = MakeBox();
    Box& c = MakeBox();
    line.Init({&a, &b, &c}, {1, 0, 0}, 0.6f);
    EXPECT_EQ(line.BoxCount(), 3);
    EXPECT_EQ(line.GetFirstBox(), &a);
    for (Box* box : {&a, &b, &c}) {
        EXPECT_EQ(box->GetTransform().Position(), (Vec3{10, 0, 0}));
    }
    // After 0.05 s the first box is on its way; the second starts at 0.06 s, the third at 0.12 s.
    Run(0.05f);
    EXPECT_LT(a.GetTransform().Position().x, 10);
    EXPECT_EQ(b.GetTransform().Position().x, 10);
    Run(0.05f);
    EXPECT_LT(b.GetTransform().Position().x, 10);
    EXPECT_EQ(c.GetTransform().Position().x, 10);
    Run(0.05f);
    EXPECT_LT(c.GetTransform().Position().x, 10);
    EXPECT_FALSE(IsOpen(a));
    // Now 0.65 s have passed: the first box has finished its 0.6 s slide and opened, while the
    // second, which left at 0.06 s, is due at 0.66 s.
    Run(0.5f);
    EXPECT_LT(Distance(a.GetTransform().Position(), {0, 0, 0}), 1e-4f);
    EXPECT_TRUE(IsOpen(a));
    EXPECT_FALSE(IsOpen(b));
    Run(0.2f);
    // The places are one offset apart plus a single extra gap of 0.15 behind the front box, which
    // grows to 1.2: 0, then 1 + 0.15, then 2 + 0.15. The gap does not add up along the line.
    EXPECT_LT(Distance(b.GetTransform().Position(), {1.15f, 0, 0}), 1e-4f);
    EXPECT_LT(Distance(c.GetTransform().Position(), {2.15f, 0, 0}), 1e-4f);
    EXPECT_LT(Distance(a.GetTransform().LocalScale(), Vec3::Uniform(1.2f)), 1e-4f);
}

TEST_F(BoxTest, ClosingUpOpensTheNewFrontBox) {
    Box& a = MakeBox();
    Box& b = MakeBox();
    line.Init({&a, &b}, {1, 0, 0}, 0.2f);
    Run(0.5f);
    line.RemoveBox(&a);
    // The removal comes first, so the second box already counts as the front one when places are
    // worked out, and it slides from 1.15 to 0.
    line.UpdateBoxPositionsAnimated(0.6f);
    Run(0.7f);
    EXPECT_EQ(line.GetFirstBox(), &b);
    EXPECT_LT(Distance(b.GetTransform().Position(), {0, 0, 0}), 1e-4f);
    EXPECT_TRUE(IsOpen(b));
}

TEST_F(BoxTest, ColoursMatchWithinTheTolerance) {
    struct Case {
        float difference;
        bool found;
    };
    for (const Case c : {Case{0, true}, Case{1e-6f, true}, Case{1e-4f, false}}) {
        // Boxes of the previous case would otherwise be counted too. The blue box added below must
        // not match in any case.
        line.Clear();
        // Floats near 0.5 lie about 6e-8 apart, so even the difference of 1e-6 survives the
        // addition and really tests the tolerance.
        line.AddBox(&MakeBox({1, 0.5f + c.difference, 0, 1}));
        line.AddBox(&MakeBox({0, 0, 1, 1}));
        const std::vector<Box*> found = line.GetBoxByColor({1, 0.5f, 0, 1});
        EXPECT_EQ(found.size(), c.found ? 1u : 0u) << c.difference;
    }
}

TEST_F(BoxTest, AJumpArcsAboveTheLineAndLandsOnItsMovingTarget) {
    Box& box = MakeBox();
    box.GetTransform().SetPosition({0, 0, 0});
    engine::SceneObject& target = runtime.GetScene().CreateObject("target");
    target.GetTransform().SetPosition({6, 0, 0});
    bool landed = false;
    box.MoveAnimToTarget(target.GetTransform(), [&] { landed = true; });
    EXPECT_TRUE(box.isJumping);
    Run(0.25f);
    // Half-way: the frame at t = 0.5 is placed by the step that ran the routine last.
    EXPECT_NEAR(box.GetTransform().Position().z, 1.5f, 0.01f);
    // Moving the target in mid-flight shows that the jump follows the transform instead of a
    // position copied at the start; the landing is expected at y = 4.
    target.GetTransform().SetPosition({6, 4, 0});
    Run(0.25f);
    EXPECT_FALSE(landed);
    // After 0.5 s the callback has still not run; the jump ends on the step after that.
    Run(engine::FrameTime::kFixedStep);
    EXPECT_TRUE(landed);
    EXPECT_FALSE(box.isJumping);
    EXPECT_EQ(box.GetTransform().Position(), (Vec3{6, 4, 0}));
}

TEST_F(BoxTest, ReleaseResetsTheBoxAndHandsItBack) {
    Box& box = MakeBox();
    box.EnableOutline();
    box.GetTransform().SetLocalScale(Vec3::Uniform(1.2f));
    box.MoveTo({3, 3, 0}, 1, 0, nullptr);
    Box* returned = nullptr;
    // The subscriber must be called before the subscriptions are dropped: the pointer set here
    // proves the call, and the last expectation proves that none remain.
    box.OnBoxDisabled.Subscribe([&](Box& b) { returned = &b; });
    box.DisableToPool();
    EXPECT_EQ(returned, &box);
    EXPECT_FALSE(box.Object().ActiveSelf());
    EXPECT_EQ(box.Color, engine::Color::Clear());
    EXPECT_FALSE(box.Items()[0]->GetComponent<engine::OutlineEffect>()->Enabled());
    EXPECT_EQ(box.GetTransform().LocalScale(), Vec3::One());
    EXPECT_FALSE(box.IsMoving());
    EXPECT_FALSE(box.OnBoxDisabled.HasSubscribers());
}

TEST_F(BoxTest, AMovedLineKeepsItsCallbacksAndAGoneLineDropsThem) {
    Box& a = MakeBox();
    auto moved = std::make_unique<BoxLine>(std::move(line));
    moved->Init({&a}, {1, 0, 0}, 0.2f);
    Run(0.3f);
    EXPECT_TRUE(IsOpen(a));
    Box& b = MakeBox();
    moved->Init({&b}, {1, 0, 0}, 0.2f);
    // The line goes away while its box is still sliding. The 0.3 s that follow would be enough to
    // open the box, as they were for the first one.
    moved.reset();
    Run(0.3f);
    EXPECT_FALSE(IsOpen(b));
}

}  // namespace
}  // namespace game
