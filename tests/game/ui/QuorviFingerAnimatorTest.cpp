// The mouse hand on a canvas, driven through the headless mouse on the virtual clock: it shows
// and follows only while a mouse is there, presses and releases with its button, and without its
// picture it logs the error and stays off.
#include "game/ui/QuorviFingerAnimator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TemplateBuilder.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mouse.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/audio/LogCapture.h"
#include "tests/support/GameFixture.h"

namespace game {
namespace {

// The scales of a press, from rest at 1 down to 0.8. At 15 animation frames a second each one
// lasts four clock frames, and a release plays them backwards.
const std::vector<float> kPress = {1, 0.9f, 0.8f};
// A frame of 1/15 s is four of the clock's 1/60 s frames.
constexpr int kClockFramesPerFrame = 4;

class MouseHand : public GameFixture {
protected:
    // Binds to the runtime of the base fixture, which is constructed before this member.
    engine::Mouse& mouse = runtime.GetMouse();

    // A full-screen canvas with the hand anchored at `anchor` of it.
    QuorviFingerAnimator& Build(bool withPicture, engine::Vec2 anchor = {0, 0}) {
        engine::Json animator = {
            {"type", "QuorviFingerAnimator"}, {"pressFrames", kPress}, {"animationFrameRate", 15}};
        // Leaving the key out altogether is how a hand without a picture is made.
        if (withPicture) {
            animator["fingerImage"] = "Hand";
        }
        // The canvas stretches over the whole screen. The hand's two anchors are the same point,
        // so its anchored position is a plain offset from that point and its size stays 120 by
        // 120.
        const engine::Json canvas = {
            {"name", "HandCanvas"},
            {"components",
             {{{"type", "Canvas"}, {"sortOrder", 3000}},
              {{"type", "RectTransform"},
               {"anchorMin", {0, 0}},
               {"anchorMax", {1, 1}},
               {"sizeDelta", {0, 0}}},
              animator}},
            {"children",
             {{{"name", "Hand"},
               {"components",
                {{{"type", "RectTransform"},
                  {"anchorMin", {anchor.x, anchor.y}},
                  {"anchorMax", {anchor.x, anchor.y}},
                  {"sizeDelta", {120, 120}}},
                 {{"type", "Image"}, {"color", "#F4D2B0"}, {"raycastTarget", false}}}}}}}};
        std::string error;
        engine::SceneObject* built =
            engine::TemplateBuilder(runtime.GetScene(), runtime.Components())
                .Build(canvas, nullptr, "HandCanvas", &error);
        EXPECT_NE(built, nullptr) << error;
        // Gives the canvas its 1080 by 1920 size, on which the expected positions depend: an
        // anchor of 0.5 lies at (540, 960).
        runtime.Ui().Layout({0, 0, 1080, 1920});
        return *built->GetComponent<QuorviFingerAnimator>();
    }
    static engine::Image& Picture(QuorviFingerAnimator& hand) { return *hand.FingerImage; }
    static float Scale(QuorviFingerAnimator& hand) {
        return hand.FingerImage->GetTransform().LocalScale().x;
    }
    static engine::Vec2 At(QuorviFingerAnimator& hand) {
        return hand.FingerImage->Object().GetComponent<engine::RectTransform>()->AnchoredPosition();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            runtime.Step();
        }
    }
    // The scale shown in each of the next `count` animation frames, read in their middle.
    std::vector<float> NextScales(QuorviFingerAnimator& hand, int count) {
        // Each round advances four clock frames and reads after the second. Three scales are thus
        // read at clock frames 2, 6 and 10, two frames away from the changes near 4 and 8, so a
        // change that comes one frame early or late does not alter the result.
        std::vector<float> seen;
        for (int i = 0; i < count; ++i) {
            Frames(kClockFramesPerFrame / 2);
            seen.push_back(Scale(hand));
            Frames(kClockFramesPerFrame / 2);
        }
        return seen;
    }
};

TEST_F(MouseHand, WithoutAMouseTheHandIsNeverShown) {
    QuorviFingerAnimator& hand = Build(true);
    // Checked on each of 30 frames, half a second, so that even a single frame with the hand
    // visible fails.
    for (int i = 0; i < 30; ++i) {
        runtime.Step();
        ASSERT_FALSE(Picture(hand).Enabled()) << "frame " << i;
    }
}

TEST_F(MouseHand, TheHandFollowsAPluggedInMouseAndGoesWhenItIsUnplugged) {
    struct Case {
        const char* name;
        engine::Vec2 anchor;
        engine::Vec2 expected;  // the anchored position for the mouse at (300, 400)
    };
    // The mouse is at (300, 400) in both cases. From the top left anchor that is the offset
    // itself; from the middle it is 300 - 540 = -240 and 400 - 960 = -560.
    for (const Case& c : {Case{"anchored top left", {0, 0}, {300, 400}},
                          Case{"anchored in the middle", {0.5f, 0.5f}, {-240, -560}}}) {
        SCOPED_TRACE(c.name);
        QuorviFingerAnimator& hand = Build(true, c.anchor);
        mouse.SetPresent(true);
        mouse.MoveTo({300, 400});
        runtime.Step();
        EXPECT_TRUE(Picture(hand).Enabled());
        EXPECT_FLOAT_EQ(At(hand).x, c.expected.x);
        EXPECT_FLOAT_EQ(At(hand).y, c.expected.y);
        // A move of (10, 20) must shift the hand by the same amount under either anchor.
        mouse.MoveTo({310, 420});
        runtime.Step();
        EXPECT_FLOAT_EQ(At(hand).x, c.expected.x + 10);
        EXPECT_FLOAT_EQ(At(hand).y, c.expected.y + 20);
        mouse.SetPresent(false);
        runtime.Step();
        EXPECT_FALSE(Picture(hand).Enabled());
        // Each case builds its own hand, so the old one is destroyed and a step is run before the
        // next is built.
        runtime.GetScene().Destroy(hand.Object());
        runtime.Step();
    }
}

TEST_F(MouseHand, PressingPlaysThePressAndReleasingItsReverseToRestOnTheFirstFrame) {
    QuorviFingerAnimator& hand = Build(true);
    EXPECT_EQ(hand.UnPressFrames(), (std::vector<float>{0.8f, 0.9f, 1}));
    mouse.SetPresent(true);
    runtime.Step();
    EXPECT_FLOAT_EQ(Scale(hand), 1) << "at rest on the first press frame";

    mouse.Press();
    // The reads give 1, 0.9 and 0.8, then 0.8 twice more: the press plays once and holds its last
    // scale instead of looping.
    EXPECT_EQ(NextScales(hand, 5), (std::vector<float>{1, 0.9f, 0.8f, 0.8f, 0.8f}))
        << "held, the hand stays pressed";
    EXPECT_TRUE(hand.IsPressed());

    mouse.Release();
    // The same five reads on the way back: the reverse ends at 1 and stays there.
    EXPECT_EQ(NextScales(hand, 5), (std::vector<float>{0.8f, 0.9f, 1, 1, 1}));
    EXPECT_FALSE(hand.IsPressed());
}

TEST_F(MouseHand, AReleaseDuringThePressCutsItShort) {
    QuorviFingerAnimator& hand = Build(true);
    mouse.SetPresent(true);
    mouse.Press();
    // One animation frame has passed, so the release comes before the press has reached 0.8.
    EXPECT_EQ(NextScales(hand, 1), std::vector<float>{1});
    mouse.Release();
    // The first read is 0.8, a scale the press never got to: the release starts from its own first
    // frame and not from the scale the hand had.
    EXPECT_EQ(NextScales(hand, 4), (std::vector<float>{0.8f, 0.9f, 1, 1}))
        << "the press stops and the release plays whole";
}

TEST_F(MouseHand, EachFrameStaysAFifteenthOfASecond) {
    QuorviFingerAnimator& hand = Build(true);
    mouse.SetPresent(true);
    mouse.Press();
    // The first step lets the hand take up the press, and time is measured from there.
    runtime.Step();
    const double pressed = runtime.Time().time;
    // The limit of one second ends the loop if the scale never changes, so the test fails below
    // instead of hanging.
    while (Scale(hand) == 1 && runtime.Time().time - pressed < 1) {
        runtime.Step();
    }
    // Time moves in steps of 1/60 s, so the change may be seen up to one step away from 1/15 s.
    // The tiny extra absorbs rounding.
    EXPECT_NEAR(runtime.Time().time - pressed, 1.0 / 15, 1.0 / 60 + 1e-6);
}

TEST_F(MouseHand, WithoutItsPictureTheAnimatorLogsTheErrorAndStaysOff) {
    // Has to exist before Build, since the error is logged while the hand is being built.
    engine::LogCapture log;
    QuorviFingerAnimator& hand = Build(false);
    EXPECT_FALSE(hand.Enabled());
    // Stops the test when nothing was logged, because back() on an empty list is undefined.
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_EQ(log.Lines().back().level, engine::LogLevel::Error);
    EXPECT_EQ(log.Lines().back().text, QuorviFingerAnimator::kNoFingerImageError);
    // A mouse that is present and pressed would normally start the press animation, so a routine
    // count of 0 shows that the disabled hand ignores it.
    mouse.SetPresent(true);
    mouse.Press();
    Frames(10);
    EXPECT_EQ(runtime.GetScene().Routines().Count(), 0u) << "a disabled hand animates nothing";
}

}  // namespace
}  // namespace game
