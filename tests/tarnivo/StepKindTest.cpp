// Tests of the step kinds: the flag thresholds, the path follower, partial vectors and colours,
// the canvas group threshold, missing targets, random delays and the splash corners.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/UiParticleEmitter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tarnivo/DelayTimeRandom.h"
#include "tarnivo/ManualTweenControl.h"
#include "tarnivo/StepKinds.h"
#include "tarnivo/TweenBool.h"
#include "tarnivo/TweenCanvasGroupAlpha.h"
#include "tarnivo/TweenGraphicColor.h"
#include "tarnivo/TweenGraphicSplash.h"
#include "tarnivo/TweenObjectActive.h"
#include "tarnivo/TweenParticlePlaying.h"
#include "tarnivo/TweenPlayer.h"
#include "tarnivo/TweenRectTransformAnchoredPositionToPoint.h"
#include "tarnivo/TweenRectTransformProperty.h"
#include "tarnivo/TweenToPathTransform.h"
#include "tarnivo/TweenTransformProperty.h"
#include "tests/tarnivo/TarnivoFixture.h"

namespace tarnivo {
namespace {

// A flag step that records what it writes.
class RecordingBool : public TweenBool<engine::SceneObject> {
public:
    static constexpr StepKindInfo Info{"RecordingBool", "", ""};
    const StepKindInfo& Kind() const override { return Info; }
    // Falls back to false while nothing was written. Tests compare the optional itself, so that
    // "not written" stays distinct from "wrote false".
    bool Current() const override { return written.value_or(false); }
    void SetCurrent(bool value) override { written = value; }
    void ResetToInitialState() override {}
    std::optional<bool> written;
};

TEST(TweenBool, SwitchesAtTheThresholdOfItsDirection) {
    struct Case {
        Direction direction;
        float factor;
        std::optional<bool> written;
    };
    const Case cases[] = {
        {Direction::Start, 0.0f, false},       {Direction::Start, 0.009f, false},
        {Direction::Start, 0.01f, true},       {Direction::Start, 1.2f, true},
        {Direction::End, 0.0f, false},         {Direction::End, 0.49f, false},
        {Direction::End, 0.5f, std::nullopt},  {Direction::End, 0.98f, std::nullopt},
        {Direction::End, 0.99f, true},         {Direction::End, 1.0f, true},
        {Direction::End, 1.02f, std::nullopt},
    };
    for (const Case& c : cases) {
        RecordingBool step;
        step.From = false;
        step.To = true;
        step.DirectionBool = c.direction;
        step.Interpolate(c.factor);
        EXPECT_EQ(step.written, c.written)
            << "direction " << static_cast<int>(c.direction) << " factor " << c.factor;
    }
    // The cast makes a value outside the enum. Interpolating with it must throw instead of falling
    // into one of the two branches.
    RecordingBool bad;
    bad.DirectionBool = static_cast<Direction>(2);
    EXPECT_THROW(bad.Interpolate(0.5f), std::out_of_range);
}

class StepKindTest : public TarnivoFixture {
protected:
    // The player member below is added to this object, so holder has to be declared before it.
    engine::SceneObject& holder = Scene().CreateObject("Holder");
    engine::SceneObject& box = Scene().CreateObject("Box");
    TweenPlayer& player = holder.AddComponent<TweenPlayer>();

    // Autoplay is turned off before a test adds steps, so playback comes from the tests' own Play
    // calls.
    StepKindTest() { player.AutoplayMode = AutoplayType::Nothing; }
};

// The linear case ends at factor 1, where the End direction writes To, and the box goes inactive.
// The custom curve starts at 0.3 but is at 1.05 from progress 0.001 on. That is past the range in
// which To is written, so the box is still active at the end.
TEST_F(StepKindTest, EndFlagOnAnEaseEndingPastTheToleranceNeverSwitches) {
    struct Case {
        std::optional<engine::AnimationCurve> curve;
        bool activeAtEnd;
    };
    const Case cases[] = {
        {std::nullopt, false},
        {engine::AnimationCurve({{0, 0.3f, 0, 0}, {0.001f, 1.05f, 0, 0}, {1, 1.05f, 0, 0}}), true},
    };
    for (const Case& c : cases) {
        // The linear case leaves the box inactive, while the overshooting case expects it to be
        // active at the end, so each case starts from active.
        box.SetActive(true);
        player.ClearPlayingSequence();
        auto& step = player.AddAnimation<TweenObjectActive>();
        step.Target = box;
        step.From = true;
        step.To = false;
        step.DirectionBool = Direction::End;
        step.Duration = 0.5f;
        if (c.curve) {
            step.EaseType = engine::Ease::Custom;
            step.Curve = *c.curve;
        }
        player.Play();
        // Sixty frames are twice the step's duration, so the step is over when the flag is read.
        Run(1);
        EXPECT_EQ(box.ActiveSelf(), c.activeAtEnd) << (c.curve ? "overshooting" : "linear");
        // Steps of earlier cases stay on the player. If the linear step were left enabled, it
        // would play in the next case too and switch the box off there.
        step.Enabled = false;
    }
}

// The segments are 3 and 4 long, 7 together. Factor 0.5 is a distance of 3.5, which uses up the
// first segment and goes 0.5 into the second, giving (3, 0.5, 0). CumulativeDistances holds one
// entry per point and begins with 0.
TEST_F(StepKindTest, PathPlacesTheTargetByDistanceAlongTheSegments) {
    TweenToPathTransform step;
    step.Target = box.GetTransform();
    step.PointsVector = {{0, 0, 0}, {3, 0, 0}, {3, 4, 0}};
    step.Interpolate(0.5f);
    const engine::Vec3 p = box.GetTransform().Position();
    EXPECT_FLOAT_EQ(p.x, 3);
    EXPECT_FLOAT_EQ(p.y, 0.5f);
    EXPECT_FLOAT_EQ(p.z, 0);
    EXPECT_FLOAT_EQ(step.TotalDistance, 7);
    EXPECT_EQ(step.CumulativeDistances, (std::vector<float>{0, 3, 7}));
    // Measured once: moving the points later does not change the distances.
    step.PointsVector[2] = {3, 40, 0};
    // A second measurement would give 3 + 40 = 43, so a total of 7 shows that the first one was
    // kept.
    step.Interpolate(1);
    EXPECT_FLOAT_EQ(step.TotalDistance, 7);
}

// The segment runs along +y, which corresponds to a rotation of 0. The share turned per call is
// smoothness times frame time, 6 / 60 = 0.1, so 90 degrees lose 9 and become 81. The factor sets
// the position only.
TEST_F(StepKindTest, PathTurnsTheTargetTowardTheSegmentByFrameTimeAndSmoothness) {
    // The step is interpolated by hand and not by a play, so a frame has to run first to give it a
    // frame time to read.
    runtime.Step();  // a frame of 1/60 s
    box.GetTransform().SetRotation(90);
    TweenToPathTransform step;
    step.Target = box.GetTransform();
    step.PointsVector = {{0, 0, 0}, {0, 5, 0}};
    step.RotationSmoothness = 6;  // a tenth of the way per frame
    step.Interpolate(0.5f);
    EXPECT_NEAR(box.GetTransform().Rotation(), 81, 1e-3);
}

// The first two points coincide, so the first segment has length 0. Dividing by that length would
// turn the position or the rotation into NaN, which is why both are checked.
TEST_F(StepKindTest, PathSegmentWithoutLengthPlacesTheTargetAtItsStart) {
    TweenToPathTransform step;
    step.Target = box.GetTransform();
    step.PointsVector = {{1, 1, 0}, {1, 1, 0}, {4, 1, 0}};
    step.Interpolate(0);
    const engine::Vec3 p = box.GetTransform().Position();
    EXPECT_EQ(p, (engine::Vec3{1, 1, 0}));
    EXPECT_FALSE(std::isnan(box.GetTransform().Rotation()));
}

// Only y is toggled, so it becomes 0 + 0.5 * 10 = 5. The zeros that From and To hold for x and z
// must not reach the target, which keeps 7 and 9.
TEST_F(StepKindTest, VectorWithOneComponentLeavesTheOthersOnTheTarget) {
    box.GetTransform().SetLocalPosition({7, 1, 9});
    TweenTransformPosition step;
    step.Target = box.GetTransform();
    step.Toggle = {false, true, false};
    step.From = {0, 0, 0};
    step.To = {0, 10, 0};
    step.Interpolate(0.5f);
    EXPECT_EQ(box.GetTransform().LocalPosition(), (engine::Vec3{7, 5, 9}));
}

// Alpha goes from 1 to 0, so a quarter of the way gives 0.75. From and To are white in their RGB
// part; if the toggle were ignored, the image would lose its own colour.
TEST_F(StepKindTest, ColourWithAlphaOnlyKeepsTheImageColour) {
    auto& image = box.AddComponent<engine::Image>();
    image.SetColor({0.2f, 0.4f, 0.6f, 1});
    TweenGraphicColor step;
    step.Target = image;
    step.ToggleRGB = false;
    step.From = {1, 1, 1, 1};
    step.To = {1, 1, 1, 0};
    step.Interpolate(0.25f);
    const engine::Color c = image.GetColor();
    EXPECT_FLOAT_EQ(c.r, 0.2f);
    EXPECT_FLOAT_EQ(c.g, 0.4f);
    EXPECT_FLOAT_EQ(c.b, 0.6f);
    EXPECT_FLOAT_EQ(c.a, 0.75f);
}

// The limit is strict: an alpha of exactly 0.5 still leaves the group unusable. With From 0 and To
// 1 the factor equals the alpha, and both input flags follow that one comparison.
TEST_F(StepKindTest, CanvasGroupIsUsableOnlyAboveOneHalf) {
    auto& group = box.AddComponent<engine::CanvasGroup>();
    TweenCanvasGroupAlpha step;
    step.Target = group;
    step.From = 0;
    step.To = 1;
    for (auto [factor, usable] : {std::pair{0.5f, false}, std::pair{0.51f, true}}) {
        step.Interpolate(factor);
        EXPECT_FLOAT_EQ(group.Alpha(), factor);
        EXPECT_EQ(group.Interactable(), usable) << factor;
        EXPECT_EQ(group.BlocksRaycasts(), usable) << factor;
    }
}

// The rect is centred on its position, so its minimum is (10 - 50, 20 - 25) = (-40, -5) and its
// maximum (60, 45). Writing a minimum of (-60, -5) has to change size and position together: the
// size becomes (120, 50) and the centre (0, 20).
TEST_F(StepKindTest, OffsetMinMovesOneCornerAndKeepsTheOther) {
    auto& rect = box.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({100, 50});
    rect.SetAnchoredPosition({10, 20});
    TweenRectTransformOffsetMin step;
    step.Target = rect;
    const engine::Vec2 min = step.Current();
    EXPECT_EQ(min, (engine::Vec2{-40, -5}));
    step.SetCurrent({-60, -5});
    EXPECT_EQ(rect.SizeDelta(), (engine::Vec2{120, 50}));
    EXPECT_EQ(rect.AnchoredPosition(), (engine::Vec2{0, 20}));  // offset max stays at (60, 45)
}

// Covers two ways of having no target: alpha and particles refer to components of a destroyed
// object, while the other steps never had a target assigned. The defaults differ by kind: the
// particle kinds read as playing, but the object and player flags read as false.
TEST_F(StepKindTest, MissingTargetsReadTheirDefaultsAndIgnoreWrites) {
    engine::SceneObject& gone = Scene().CreateObject("Gone");
    TweenCanvasGroupAlpha alpha;
    alpha.Target = gone.AddComponent<engine::CanvasGroup>();
    TweenParticleSystemPlaying particles;
    particles.Target = gone.AddComponent<engine::ParticleSystem>();
    Scene().Destroy(gone);  // the references read as missing from now on

    TweenGraphicColor color;
    TweenTransformScale scale;
    TweenTransformRotation rotation;
    TweenTransformPosition position;
    TweenObjectActive active;
    TweenImageParticlePlaying uiParticles;
    ManualTweenControl control;
    EXPECT_FLOAT_EQ(alpha.Current(), 1);
    EXPECT_TRUE(particles.Current());
    EXPECT_EQ(color.Current(), engine::Color::White());
    EXPECT_EQ(scale.Current(), engine::Vec3::One());
    EXPECT_EQ(rotation.Current(), Quaternion::Identity());
    EXPECT_EQ(position.Current(), engine::Vec3{});
    EXPECT_FALSE(active.Current());
    EXPECT_TRUE(uiParticles.Current());
    EXPECT_FALSE(control.Current());

    // Every kind with nothing set plays through and resets without touching anything.
    for (const StepKind& kind : StepKinds()) {
        // One step of each listed kind is added with its target left unset, so a kind added to the
        // table is covered here without a change to the test.
        auto& step = player.AddAnimation(kind.create());
        step.Duration = 0.05f;
    }
    player.Play();
    Run(0.5f);
    player.PlayDirection = PlayType::Backward;
    player.Play();
    Run(0.5f);
    player.ResetToInitialState();
    EXPECT_EQ(player.AnimationCount(), static_cast<int>(StepKinds().size()));
}

// The two control steps run one after the other, start from 0 to 0.5 s and stop from 0.5 to 1 s.
// Writing true plays the driven player; writing false pauses it and moves it back to its
// beginning.
TEST_F(StepKindTest, ManualControlStartsAnotherPlayerAndRewindsItAtTheEnd) {
    engine::SceneObject& other = Scene().CreateObject("Other");
    auto& driven = other.AddComponent<TweenPlayer>();
    driven.AutoplayMode = AutoplayType::Nothing;
    auto& move = driven.AddAnimation<TweenTransformPosition>();
    move.Target = box.GetTransform();
    move.To = {10, 0, 0};
    // The move outlasts both control steps, so an x of 0 at the end comes from the rewind. A mere
    // pause would have left the box partway.
    move.Duration = 5;

    auto& start = player.AddAnimation<ManualTweenControl>();
    start.Target = driven;
    start.From = false;
    start.To = true;
    start.Duration = 0.5f;
    auto& stop = player.AddAnimation<ManualTweenControl>();
    stop.Target = driven;
    stop.From = true;
    stop.To = false;
    // The End direction holds the false back until the step is nearly over, so the driven player
    // keeps running through the first half of this step.
    stop.DirectionBool = Direction::End;
    stop.Duration = 0.5f;
    player.Play();
    Run(0.25f);
    EXPECT_TRUE(driven.IsPlaying());
    // This brings the total to 1.25 s, past the end of the stop step at 1 s.
    Run(1);
    EXPECT_TRUE(driven.IsPaused());
    EXPECT_FLOAT_EQ(box.GetTransform().LocalPosition().x, 0);
}

TEST_F(StepKindTest, ParticleStepStartsAndStopsTheSystem) {
    auto& system = box.AddComponent<engine::ParticleSystem>();
    TweenParticleSystemPlaying step;
    step.Target = system;
    step.From = false;
    step.To = true;
    step.Interpolate(1);
    EXPECT_TRUE(system.IsPlaying());
    // Factor 0 writes From, which is false, so going back to the beginning stops a running system.
    step.Interpolate(0);
    EXPECT_FALSE(system.IsPlaying());
}

// The delay is the player's only step, so the length of the sequence is the drawn delay. Each Play
// builds the sequence again and draws again.
TEST_F(StepKindTest, RandomDelayLastsBetweenItsBoundsAndDiffersBetweenPlays) {
    auto& delay = player.AddAnimation<DelayTimeRandom>();
    delay.From = 1;
    delay.To = 3;
    std::set<double> durations;
    for (int i = 0; i < 5; ++i) {
        player.Play();
        const double d = player.PlayingSequence().Duration();
        EXPECT_GE(d, 1);
        EXPECT_LE(d, 3);
        EXPECT_EQ(delay.Tween().Duration(), d);
        durations.insert(d);
    }
    // Two different values among the five draws are enough; the test does not ask for all of them
    // to differ.
    EXPECT_GT(durations.size(), 1u);
}

// The area is 200 by 100, so its corners lie at (-100, -50) and (100, 50) from the centre. The
// offset of 10 pushes them outwards to (-110, -60) and (110, 60).
TEST_F(StepKindTest, SplashTakesTheCornersOnceAtTheFirstFrame) {
    engine::SceneObject& canvasObject = Scene().CreateObject("Canvas");
    canvasObject.AddComponent<engine::Canvas>();
    engine::SceneObject& panel = Scene().CreateObject("Panel", &canvasObject);
    auto& area = panel.AddComponent<engine::RectTransform>();
    area.SetSizeDelta({200, 100});
    engine::SceneObject& shine = Scene().CreateObject("Shine", &panel);
    auto& shineRect = shine.AddComponent<engine::RectTransform>();
    runtime.Ui().Layout({0, 0, 1080, 1920});

    auto& step = player.AddAnimation<TweenGraphicSplash>();
    step.Target = shineRect;
    step.RectTransform = area;
    step.Offset = 10;
    step.Duration = 1;
    player.Play();
    Run(0.1f);
    // The flag is set once the corners are taken, and it keeps later frames from taking them
    // again.
    EXPECT_TRUE(step.SetPositionToggle);
    EXPECT_EQ(step.From, (engine::Vec2{-110, -60}));
    EXPECT_EQ(step.To, (engine::Vec2{110, 60}));
    // The area grows while the step is playing. Corners taken anew would put To at (210, 210), so
    // the unchanged value proves the single reading.
    area.SetSizeDelta({400, 400});
    runtime.Ui().Layout({0, 0, 1080, 1920});
    Run(1);
    EXPECT_EQ(step.To, (engine::Vec2{110, 60}));
    EXPECT_EQ(shineRect.AnchoredPosition(), (engine::Vec2{110, 60}));
}

// A goal that moves during a run does not bend the flight, because the end is stored in To at the
// first write. Only UpdatePoint makes the step read the goal again.
TEST_F(StepKindTest, FlightToAPointFixesTheEndAtTheFirstWriteOfARun) {
    engine::SceneObject& canvasObject = Scene().CreateObject("Canvas");
    canvasObject.AddComponent<engine::Canvas>();
    engine::SceneObject& panel = Scene().CreateObject("Panel", &canvasObject);
    panel.AddComponent<engine::RectTransform>().SetSizeDelta({200, 100});
    engine::SceneObject& flyer = Scene().CreateObject("Flyer", &panel);
    auto& flyerRect = flyer.AddComponent<engine::RectTransform>();
    flyerRect.SetAnchors({0, 0}, {0, 0});
    flyerRect.SetSizeDelta({20, 20});
    engine::SceneObject& goal = Scene().CreateObject("Goal", &canvasObject);
    auto& goalRect = goal.AddComponent<engine::RectTransform>();
    goalRect.SetAnchoredPosition({100, 50});
    runtime.Ui().Layout({0, 0, 1080, 1920});

    TweenRectTransformAnchoredPositionToPoint step;
    step.Target = flyerRect;
    step.ToPoint = goal.GetTransform();
    step.Toggle = {true, false};
    // The first write stores the end point and also places the flyer: half of the way from (0, 0)
    // to (200, 100) is (100, 50).
    step.Interpolate(0.5f);
    // The goal is (100, 50) from the panel's centre; anchored at the panel's top-left corner
    // that is (200, 100). The flight moves both axes whichever the toggle picks.
    EXPECT_EQ(step.To, (engine::Vec2{200, 100}));
    EXPECT_EQ(flyerRect.AnchoredPosition(), (engine::Vec2{100, 50}));
    goalRect.SetAnchoredPosition({-100, -50});
    runtime.Ui().Layout({0, 0, 1080, 1920});
    // The goal has already moved, yet the full factor still lands on the stored end.
    step.Interpolate(1);
    EXPECT_EQ(flyerRect.AnchoredPosition(), (engine::Vec2{200, 100}));
    // The next write now reads the goal again. From the panel's corner it lies at (-100 + 100, -50
    // + 50) = (0, 0).
    step.UpdatePoint = true;
    step.Interpolate(1);
    EXPECT_EQ(flyerRect.AnchoredPosition(), (engine::Vec2{0, 0}));
}

}  // namespace
}  // namespace tarnivo
