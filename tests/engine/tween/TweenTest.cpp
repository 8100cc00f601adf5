// Value tweens: timing on both clocks, delays, loops, playback control, callbacks, kill by
// target and by destroyed target objects, and the transform shortcuts.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/tween/TweenEngine.h"
#include "tests/engine/tween/TweenFrames.h"

namespace engine {
namespace {

// Steps tweens through frames of chosen length and checks the numbers they write, the callbacks
// they fire and what their handles report. Many tests share one float: the tween reads it as its
// start and writes it back through a setter, so a comparison after each frame shows how far the
// tween has come. Handles and engine-wide counts then tell whether a tween is still playing,
// merely kept, or gone. Tests on transforms build their own scene, and the engine is reached
// through the target object or its handle.
struct Tweens : TweenFrames {
    float value = 0;

    // With linear easing the expected value is start + (end - start) * elapsed / duration, so the
    // numbers below can be worked out by hand. Both lambdas capture the fixture, so two of these
    // running at once would write the same float.
    TweenHandle Linear(float end, float duration) {
        return tweens.To([this] { return value; }, [this](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
};

TEST_F(Tweens, ReachesItsEndOnTheFrameItsDurationIsReachedAndKillsItself) {
    int completed = 0;
    const TweenHandle tween = Linear(10, 1.0f);
    tween.OnComplete([&] { ++completed; });
    // Three frames reach 0.9 s, hence 9. The fourth would reach 1.2 s, and the 0.2 s beyond the
    // duration must not push the value to 12.
    Frames(3, 0.3f);
    EXPECT_FLOAT_EQ(value, 9);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(tween.IsPlaying());
    Frame(0.3f);
    EXPECT_FLOAT_EQ(value, 10) << "the last frame ends on the end value, not past it";
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0u);
    // One more frame after the end shows that completion fires once.
    Frame(0.3f);
    EXPECT_EQ(completed, 1);
}

TEST_F(Tweens, ReadsItsStartValueWhenItFirstRunsNotWhenItIsMade) {
    Linear(10, 1.0f);
    // Set between creation and the first frame: half way from 4 to 10 is 7, whereas a start read
    // at creation would give 5.
    value = 4;
    Frame(0.5f);
    EXPECT_FLOAT_EQ(value, 7);
}

TEST_F(Tweens, DefaultEaseIsOutQuad) {
    tweens.To([this] { return value; }, [this](float v) { value = v; }, 10, 1.0f);
    Frame(0.5f);
    // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75, so 7.5 instead of the linear 5.
    EXPECT_FLOAT_EQ(value, 7.5f);
}

TEST_F(Tweens, CustomCurveEasesTheProgress) {
    // Flat tangents at both keys make the curve 3t² - 2t³. At t = 0.25 that is 0.1875 - 0.03125 =
    // 0.15625, or 1.5625 of 10.
    Linear(10, 1.0f).SetEase(AnimationCurve({{0, 0, 0, 0}, {1, 1, 0, 0}}));
    Frame(0.25f);
    EXPECT_FLOAT_EQ(value, 1.5625f);
}

TEST_F(Tweens, MadeDuringATickStartsOnTheNextTick) {
    TweenHandle second;
    // The second tween is made inside the first one's completion, while the engine is still
    // ticking. It must not receive any of that frame's time.
    Linear(1, 0.1f).OnComplete([&] { second = Linear(5, 1.0f); });
    Frame(0.1f);
    ASSERT_TRUE(second.IsActive());
    EXPECT_EQ(second.Elapsed(), 0);
    Frame(0.25f);
    EXPECT_DOUBLE_EQ(second.Elapsed(), 0.25);
}

TEST_F(Tweens, DelayHandsItsLeftoverTimeToTheTween) {
    int started = 0;
    const TweenHandle tween = Linear(10, 1.0f).SetDelay(0.5f).OnStart([&] { ++started; });
    Frame(0.3f);
    EXPECT_EQ(started, 0);
    EXPECT_EQ(tween.Elapsed(), 0);
    // The clock stands at 0.6 s: 0.5 s goes to the delay and the remaining 0.1 s moves the value
    // to 1. OnStart waits for the delay to pass.
    Frame(0.3f);
    EXPECT_EQ(started, 1);
    EXPECT_NEAR(tween.Elapsed(), 0.1, 1e-6);
    EXPECT_NEAR(value, 1, 1e-5);
    // 1.2 s in total leaves 0.7 s of the tween's own second used, so it is still active.
    Frames(2, 0.3f);
    EXPECT_TRUE(tween.IsActive());
    Frame(0.3f);
    EXPECT_FALSE(tween.IsActive()) << "0.5 s delay + 1 s ends on the fifth 0.3 s frame";
    EXPECT_FLOAT_EQ(value, 10);
}

// The length of the list also sets how many frames the test runs, so it must cover both loops:
// eight frames of 0.25 s.
struct LoopCase {
    LoopType type;
    std::vector<float> values;  // after each 0.25 s frame of a 1 s tween from 0 to 10
};

class TweenLoops : public Tweens, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, FollowTheirLoopType) {
    int steps = 0;
    int completed = 0;
    Linear(10, 1.0f).SetLoops(2, GetParam().type).OnStepComplete([&] { ++steps; }).OnComplete([&] {
        ++completed;
    });
    for (std::size_t i = 0; i < GetParam().values.size(); ++i) {
        Frame(0.25f);
        EXPECT_NEAR(value, GetParam().values[i], 1e-4) << "after frame " << i + 1;
    }
    // The step callback fires at the end of every cycle, the last included, where completion fires
    // as well.
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

// The fourth frame lands exactly between the cycles. Restart already shows the new cycle's 0, Yoyo
// turns at 10, and Incremental carries on from 10 to 20. Only the eighth frame, with no cycle
// after it, leaves Restart on its end value.
INSTANTIATE_TEST_SUITE_P(
    Tweens, TweenLoops,
    ::testing::Values(LoopCase{LoopType::Restart, {2.5f, 5, 7.5f, 0, 2.5f, 5, 7.5f, 10}},
                      LoopCase{LoopType::Yoyo, {2.5f, 5, 7.5f, 10, 7.5f, 5, 2.5f, 0}},
                      LoopCase{LoopType::Incremental, {2.5f, 5, 7.5f, 10, 12.5f, 15, 17.5f, 20}}));

TEST_F(Tweens, EndlessYoyoPulsesUntilKilled) {
    value = 2;
    int steps = 0;
    const TweenHandle pulse =
        tweens.To([this] { return value; }, [this](float v) { value = v; }, 4, 0.4f)
            .SetLoops(-1, LoopType::Yoyo)
            .SetEase(Ease::InOutSine)
            .OnStepComplete([&] { ++steps; });
    // Endless loops have no total length, so the duration is reported as infinite.
    EXPECT_TRUE(std::isinf(pulse.Duration()));
    Frames(2, 0.1f);
    EXPECT_NEAR(value, 3, 1e-4);
    Frames(3, 0.1f);
    // At 0.5 s the tween is 0.1 s into its way back, a quarter of 0.4 s, so it stands where the
    // way out stood at progress 0.75.
    EXPECT_NEAR(value, 2 + 2 * EaseValue(Ease::InOutSine, 0.75f), 1e-4) << "on its way back";
    // With the five frames before, this makes 1000 frames or 100 s, which is 250 cycles of 0.4 s.
    // The count has to come out exact after that many additions.
    Frames(995, 0.1f);
    EXPECT_TRUE(pulse.IsPlaying());
    EXPECT_EQ(steps, 250);
    EXPECT_EQ(pulse.CompletedLoops(), 250);
    pulse.Kill();
    EXPECT_FALSE(pulse.IsActive());
    const float stopped = value;
    Frame(0.1f);
    EXPECT_EQ(value, stopped);
}

TEST_F(Tweens, GameClockFollowsTimeScaleUnscaledDoesNot) {
    float unscaled = 0;
    const TweenHandle game = Linear(10, 1.0f);
    tweens.Value(0, 10, 1.0f, [&](float v) { unscaled = v; })
        .SetEase(Ease::Linear)
        .SetUpdate(TimeKind::Unscaled);
    // A 0.5 s frame is now worth 0.25 s on the game clock, giving 2.5, while the unscaled tween
    // gets all of it and reaches 5.
    time.timeScale = 0.5f;
    Frame(0.5f);
    EXPECT_FLOAT_EQ(value, 2.5f);
    EXPECT_FLOAT_EQ(unscaled, 5);
    time.timeScale = 0;
    Frame(0.5f);
    EXPECT_FLOAT_EQ(value, 2.5f);
    EXPECT_FLOAT_EQ(unscaled, 10);
    // A stopped clock is not a pause: the tween gains no time but still counts as playing.
    EXPECT_TRUE(game.IsPlaying());
}

TEST_F(Tweens, PopUpScaleInRunsOnUnscaledTimeWhileTheGameIsStopped) {
    Scene scene;
    Transform& target = scene.CreateObject("popup").GetTransform();
    target.SetLocalScale(Vec3{});
    bool opened = false;
    tweens.Scale(target, 1.0f, 0.2f)
        .SetUpdate(TimeKind::Unscaled)
        .SetEase(AnimationCurve({{0, 0, 0, 2}, {1, 1, 0, 0}}))
        .OnComplete([&] { opened = true; });
    time.timeScale = 0;
    Frames(11, FrameTime::kFixedStep);
    EXPECT_FALSE(opened);
    // The curve leaves with slope 2 and arrives flat, which is 2t - t². At 11/12 of the time it is
    // about 0.993, close to full size but not finished.
    EXPECT_GT(target.LocalScale().x, 0.9f);
    Frame(FrameTime::kFixedStep);
    EXPECT_TRUE(opened) << "0.2 s is twelve frames of 1/60 s";
    EXPECT_EQ(target.LocalScale(), Vec3::One());
}

TEST_F(Tweens, PauseHoldsItAndPlayOrToggleResumesIt) {
    const TweenHandle tween = Linear(10, 1.0f);
    Frame(0.5f);
    tween.Pause();
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_TRUE(tween.IsActive());
    // These 2.5 s are far more than the 0.5 s left, so a tween that ignored the pause would have
    // ended.
    Frames(5, 0.5f);
    EXPECT_FLOAT_EQ(value, 5);
    tween.TogglePause();
    EXPECT_TRUE(tween.IsPlaying());
    Frame(0.25f);
    EXPECT_FLOAT_EQ(value, 7.5f);
    tween.TogglePause();
    Frame(0.25f);
    EXPECT_FLOAT_EQ(value, 7.5f);
    tween.Play();
    Frame(0.25f);
    EXPECT_FLOAT_EQ(value, 10);
}

TEST_F(Tweens, CompleteJumpsToTheEndAndFiresOnComplete) {
    std::vector<std::string> events;
    const TweenHandle tween = Linear(10, 1.0f)
                                  .OnStart([&] { events.push_back("start"); })
                                  .OnComplete([&] { events.push_back("complete"); })
                                  .OnKill([&] { events.push_back("kill"); });
    Frame(0.25f);
    tween.Complete();
    EXPECT_FLOAT_EQ(value, 10);
    // Auto-kill is on unless switched off, so completing also kills, and the kill callback comes
    // last.
    EXPECT_EQ(events, (std::vector<std::string>{"start", "complete", "kill"}));
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(Tweens, CompletedTweenWithoutAutoKillStaysAndCanPlayBack) {
    const TweenHandle tween = Linear(10, 1.0f).SetAutoKill(false);
    // No frame has run yet, so completing has to work on a tween that has not started.
    tween.Complete(true);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_FALSE(tween.IsPlaying());
    tween.Play();
    Frame(0.25f);
    EXPECT_FLOAT_EQ(value, 10) << "a completed tween has nowhere further to go";
    tween.PlayBackward();
    Frame(0.25f);
    EXPECT_FLOAT_EQ(value, 7.5f);
    EXPECT_FALSE(tween.IsComplete());
}

TEST_F(Tweens, CompleteIgnoresEndlessLoops) {
    const TweenHandle tween = Linear(10, 1.0f).SetLoops(-1);
    Frame(0.5f);
    tween.Complete();
    // An endless tween has no end to jump to, so the call leaves both its value and its playing
    // state alone.
    EXPECT_TRUE(tween.IsPlaying());
    EXPECT_FLOAT_EQ(value, 5);
}

TEST_F(Tweens, RewindGoesBackToTheStartAndWaitsForPlay) {
    int started = 0;
    const TweenHandle tween =
        Linear(10, 1.0f).SetDelay(0.5f).OnStart([&] { ++started; }).SetLoops(3);
    // 2 s less the 0.5 s delay is 1.5 s, the middle of the second cycle.
    Frames(4, 0.5f);
    EXPECT_FLOAT_EQ(value, 5) << "half way through the second cycle";
    // Passing false keeps the delay as spent, so the first frame after Play moves the value at
    // once. The default used further down makes the delay run again and use up a whole 0.5 s
    // frame.
    tween.Rewind(false);
    EXPECT_FLOAT_EQ(value, 0);
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_EQ(tween.CompletedLoops(), 0);
    Frame(0.5f);
    EXPECT_FLOAT_EQ(value, 0);
    tween.Play();
    Frame(0.5f);
    EXPECT_FLOAT_EQ(value, 5) << "the delay was kept as passed";
    // Rewinding also re-arms OnStart, which therefore fires a second time.
    EXPECT_EQ(started, 2);
    tween.Rewind();
    tween.Play();
    Frame(0.5f);
    EXPECT_FLOAT_EQ(value, 0) << "the delay runs again";
    Frame(0.5f);
    EXPECT_FLOAT_EQ(value, 5);
}

TEST_F(Tweens, PlayBackwardFromTheStartRunsFromTheEnd) {
    int completed = 0;
    const TweenHandle tween = Linear(10, 1.0f).OnComplete([&] { ++completed; });
    // The value jumps to the end at once, before any frame runs.
    tween.PlayBackward();
    EXPECT_FLOAT_EQ(value, 10);
    Frame(0.25f);
    EXPECT_FLOAT_EQ(value, 7.5f);
    Frames(3, 0.25f);
    EXPECT_FLOAT_EQ(value, 0);
    EXPECT_FALSE(tween.IsPlaying());
    // Auto-kill is on here too, yet it only follows a completion, so the tween can still be played
    // forward.
    EXPECT_TRUE(tween.IsActive()) << "reaching the start is no completion";
    EXPECT_EQ(completed, 0);
    tween.PlayForward();
    Frames(4, 0.25f);
    EXPECT_EQ(completed, 1);
}

TEST_F(Tweens, KillByTargetOrIdTouchesOnlyMatchingTweens) {
    // Only the addresses of these two matter: they serve as keys, and the equal values show that
    // contents are not compared.
    const int a = 0;
    const int b = 0;
    float other = 0;
    int completed = 0;
    Linear(10, 1.0f).SetTarget(&a);
    // The same key is a target on one tween and an id on the other, and a single Kill finds both.
    tweens.Value(0, 1, 1.0f, [](float) {}).SetId(&a);
    const TweenHandle kept =
        tweens.Value(0, 3, 1.0f, [&](float v) { other = v; }).SetTarget(&b).OnComplete([&] {
            ++completed;
        });
    Frame(0.5f);
    EXPECT_EQ(tweens.Kill(&a), 2);
    EXPECT_EQ(tweens.ActiveCount(), 1u);
    EXPECT_TRUE(kept.IsActive());
    // Passing true completes the tween before killing it, so the value goes from 1.5 to 3 and
    // OnComplete fires.
    EXPECT_EQ(tweens.Kill(&b, true), 1);
    EXPECT_FLOAT_EQ(other, 3);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
    EXPECT_EQ(tweens.Kill(nullptr), 0);
}

TEST_F(Tweens, KillAllAndKillByObject) {
    Scene scene;
    SceneObject& box = scene.CreateObject("box");
    tweens.Move(box.GetTransform(), Vec3{1, 0, 0}, 1.0f);
    tweens.Scale(box.GetTransform(), 2.0f, 1.0f);
    Linear(1, 1.0f);
    // Move and Scale tie themselves to the transform's object without a SetTarget call, so its
    // handle finds both.
    EXPECT_EQ(tweens.Kill(box.Handle()), 2);
    EXPECT_EQ(tweens.KillAll(), 1);
    EXPECT_EQ(tweens.TotalCount(), 0u);
}

TEST_F(Tweens, DestroyedTargetObjectKillsItsTweensWithoutCallbacks) {
    Scene scene;
    SceneObject& box = scene.CreateObject("box");
    int callbacks = 0;
    const TweenHandle move = tweens.Move(box.GetTransform(), Vec3{10, 0, 0}, 1.0f);
    move.OnUpdate([&] { ++callbacks; }).OnComplete([&] { ++callbacks; }).OnKill([&] {
        ++callbacks;
    });
    // A plain value tween knows no object, so it must be given the handle to end with the box.
    const TweenHandle byHandle =
        tweens.Value(0, 1, 1.0f, [&](float) { ++callbacks; }).SetTarget(box.Handle());
    Frame(0.25f);
    // One frame gives one OnUpdate from the move and one setter call from the value tween.
    EXPECT_EQ(callbacks, 2);
    scene.Destroy(box);
    // The box is gone after this call, so the reference must not be used again. The next frame
    // drops both tweens, and not even OnKill fires.
    scene.FlushDestroyed();
    Frame(0.25f);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(byHandle.IsActive());
    EXPECT_EQ(callbacks, 2) << "no setter or callback reaches the destroyed object";
    EXPECT_EQ(tweens.TotalCount(), 0u);
}

TEST_F(Tweens, KillFromItsOwnCallbackIsSafe) {
    bool activeInKill = true;
    int updates = 0;
    TweenHandle tween = Linear(10, 1.0f);
    tween
        .OnUpdate([&] {
            ++updates;
            tween.Kill();
        })
        .OnKill([&] { activeInKill = tween.IsActive(); });
    Frame(0.25f);
    Frame(0.25f);
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(activeInKill);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(Tweens, CallbackReplacedWhileItRunsStaysAlive) {
    std::vector<std::string> seen;
    TweenHandle tween = Linear(10, 0.25f).SetLoops(3);
    std::string first = "first, with enough text to live on the heap";
    // The callback replaces itself and then reads its own captured string. Were the running
    // callable destroyed on replacement, that string would be freed memory, and its length keeps
    // it out of the small-string buffer.
    tween.OnStepComplete([&, first] {
        tween.OnStepComplete([&] { seen.push_back("second"); });
        seen.push_back(first);
    });
    Frames(3, 0.25f);
    // The first cycle still ends in the original callback, and the replacement takes the two after
    // it.
    EXPECT_EQ(seen, (std::vector<std::string>{first, "second", "second"}));
}

TEST_F(Tweens, HandlesOfKilledTweensStayInactiveWhenTheirSlotIsReused) {
    const TweenHandle old = Linear(1, 1.0f);
    old.Kill();
    const TweenHandle fresh = Linear(2, 1.0f);
    EXPECT_FALSE(old.IsActive());
    // The stale handle must do nothing, even if the new tween sits in the old one's slot.
    // Otherwise value would jump to 2.
    old.Complete();
    Frame(0.5f);
    EXPECT_FLOAT_EQ(value, 1) << "the old handle did not complete the new tween";
    EXPECT_TRUE(fresh.IsPlaying());
}

TEST_F(Tweens, TransformShortcuts) {
    Scene scene;
    SceneObject& parent = scene.CreateObject("parent");
    parent.GetTransform().SetLocalPosition({100, 0, 0});
    SceneObject& child = scene.CreateObject("child", &parent);
    Transform& t = child.GetTransform();
    tweens.Move(t, Vec3{110, 20, 0}, 1.0f).SetEase(Ease::Linear);
    tweens.Rotate(t, 90, 1.0f).SetEase(Ease::Linear);
    tweens.Scale(t, Vec3{3, 3, 1}, 1.0f).SetEase(Ease::Linear);
    Frame(0.5f);
    // Move works in world space: the child starts at 100 through its parent, and half way to 110
    // is 105.
    EXPECT_NEAR(t.Position().x, 105, 1e-4);
    EXPECT_NEAR(t.Position().y, 10, 1e-4);
    EXPECT_NEAR(t.Rotation(), 45, 1e-4);
    EXPECT_EQ(t.LocalScale(), (Vec3{2, 2, 1}));
    // The world-space tweens have half their time left and would write to the same transform as
    // the local ones below.
    tweens.KillAll();
    tweens.LocalMove(t, Vec3{0, 4, 0}, 1.0f).SetEase(Ease::Linear);
    tweens.LocalRotate(t, -10, 1.0f).SetEase(Ease::Linear);
    Frame(1.0f);
    EXPECT_EQ(t.LocalPosition(), (Vec3{0, 4, 0}));
    EXPECT_FLOAT_EQ(t.LocalRotation(), -10);
}

TEST_F(Tweens, ColourAndFade) {
    Color colour = Color::Black();
    float alpha = 1;
    tweens.To([&] { return colour; }, [&](Color c) { colour = c; }, Color{1, 0.5f, 0, 0}, 1.0f)
        .SetEase(Ease::Linear);
    tweens.Fade([&] { return alpha; }, [&](float a) { alpha = a; }, 0, 1.0f).SetEase(Ease::Linear);
    Frame(0.5f);
    // Alpha is eased like the other channels, from black's 1 to 0, so it stands at 0.5.
    EXPECT_EQ(colour, (Color{0.5f, 0.25f, 0, 0.5f}));
    EXPECT_FLOAT_EQ(alpha, 0.5f);
}

TEST_F(Tweens, ValueTweenNeedsASetter) {
    // A missing setter is refused when the tween is made, not when a frame first needs it.
    EXPECT_THROW(tweens.To([] { return 0.0f; }, nullptr, 1, 1), std::invalid_argument);
}

// Callback holders and slots are reused: what a spent tween held must neither fire for nor stay
// with the tweens made after it.
TEST_F(Tweens, ASpentTweensCallbacksAreDroppedAndNeverReachTheTweenInItsPlace) {
    // Each callback holds a copy of this pointer, so its use count shows whether any of them is
    // still stored.
    auto captured = std::make_shared<int>(0);
    std::vector<std::string> seen;
    TweenHandle spent = Linear(1, 1.0f);
    spent.OnComplete([&seen, captured] { seen.push_back("spent complete"); })
        .OnUpdate([&seen, captured] { seen.push_back("spent update"); });
    // Replacing a callback must release the old one's capture too, or the count below would stay
    // above 1.
    spent.OnUpdate([&seen, captured] { seen.push_back("spent update, replaced"); });
    spent.Kill();
    Frame(0.1f);
    EXPECT_EQ(captured.use_count(), 1) << "the killed tween's callbacks let go of their captures";
    const TweenHandle next = Linear(2, 0.5f);
    next.OnStart([&] { seen.push_back("next start"); });
    // 0.75 s runs past the 0.5 s end, so the new tween has started, updated and completed, giving
    // a leftover callback every chance to show up.
    Frames(3, 0.25f);
    EXPECT_EQ(seen, (std::vector<std::string>{"next start"}));
    EXPECT_FLOAT_EQ(value, 2);
}

}  // namespace
}  // namespace engine
