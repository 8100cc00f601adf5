// Tests of the tween player: placement of steps, event order both ways, restarts, reset order
// and the automatic starts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "tarnivo/DelayTime.h"
#include "tarnivo/TweenPlayer.h"
#include "tarnivo/TweenTransformProperty.h"
#include "tarnivo/animation/TweenBehaviourEnabled.h"
#include "tests/tarnivo/TarnivoFixture.h"

namespace tarnivo {
namespace {

// Drives one player through the frames of the virtual clock and checks when its steps start, which
// events it raises and where the box stands. The holder begins inactive, so tests set steps and
// autoplay options first and then activate it, which is the moment an automatic play may begin.
// Move adds the usual step, and Record logs an event together with the box's x at that moment, so
// one log line proves both order and position. Run-time listeners of the finished event have to be
// added after Play, which drops the earlier ones.
constexpr double kFrame = engine::FrameTime::kFixedStep;

class TweenPlayerTest : public TarnivoFixture {
protected:
    // Must stay ahead of the player member. If the holder were already active when the player is
    // added, the player would be created before the test had set it up.
    engine::SceneObject& holder = MakeHolder();
    engine::SceneObject& box = Scene().CreateObject("Box");
    TweenPlayer& player = holder.AddComponent<TweenPlayer>();
    std::vector<std::string> log;

    static engine::SceneObject& Inactive(engine::SceneObject& object) {
        object.SetActive(false);
        return object;
    }
    // Built inactive, so the player is created (and autoplays) only when a test activates it.
    engine::SceneObject& MakeHolder() { return Inactive(Scene().CreateObject("Holder")); }

    // From is left at its default, so the box moves from x = 0 to toX.
    TweenTransformPosition& Move(float toX, float duration, SequenceType placement) {
        auto& step = player.AddAnimation<TweenTransformPosition>();
        step.Target = box.GetTransform();
        step.To = {toX, 0, 0};
        step.Duration = duration;
        step.Sequence = placement;
        return step;
    }
    void Record(AuthoredEvent& event, std::string name) {
        event.AddListener([this, name] { log.push_back(name + "@" + std::to_string(X())); });
    }
    float X() const { return box.GetTransform().LocalPosition().x; }
};

// The first Append waits for the opening Join and starts at 0.5. The three items placed there end
// at 1.5, 0.75 and 1.25, so the last Append starts at 1.5 and the whole sequence ends at 1.7.
TEST_F(TweenPlayerTest, JoinStartsWithTheItemPlacedJustBefore) {
    const SequenceType append = SequenceType::Append;
    const SequenceType join = SequenceType::Join;
    struct Placed {
        SequenceType placement;
        float duration;
        double start;
    };
    // A Join placed first starts with the start callback at 0; two Joins after an Append start
    // with that Append; an Append waits for everything before it.
    const Placed steps[] = {{join, 0.5f, 0.0},
                            {append, 1.0f, 0.5},
                            {join, 0.25f, 0.5},
                            {join, 0.75f, 0.5},
                            {append, 0.2f, 1.5}};
    // A step that never starts keeps -1 and fails the lower bound below.
    std::vector<double> starts(std::size(steps), -1);
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        auto& step = player.AddAnimation<DelayTime>();
        step.Duration = steps[i].duration;
        step.Sequence = steps[i].placement;
        step.EnableOnStartEvent = true;
        step.OnStartEvent().AddListener([this, &starts, i] { starts[i] = Now(); });
    }
    player.AutoplayMode = AutoplayType::Nothing;
    // The duration is read after the sequence has ended, and with auto-kill the sequence would be
    // gone by then.
    player.AutoKill = false;
    holder.SetActive(true);
    player.Play();
    const double t0 = Now();
    Run(2);
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        EXPECT_GE(starts[i] - t0, steps[i].start) << "step " << i;
        // Callbacks are raised in whole frames, so a start may come up to one frame late. The
        // small extra term absorbs rounding in the summed time.
        EXPECT_LE(starts[i] - t0, steps[i].start + kFrame + 1e-9) << "step " << i;
    }
    EXPECT_NEAR(player.PlayingSequence().Duration(), 1.7, 1e-6);
}

TEST_F(TweenPlayerTest, ForwardPlayRaisesStartAtTheBeginningAndFinishedAtTheEnd) {
    Move(10, 1, SequenceType::Append);
    Record(player.OnStartEvent(), "start");
    player.AutoplayMode = AutoplayType::Nothing;
    holder.SetActive(true);
    player.Play();
    // Each play drops the finished event's run-time listeners, so they are added after it.
    Record(player.OnFinishedEvent(), "finished");
    Run(1.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"start@0.000000", "finished@10.000000"}));
}

// A backward play begins at the sequence's end, so the start event finds the box near x = 10 and
// the finished event finds it at 0.
TEST_F(TweenPlayerTest, BackwardPlayRaisesStartAtTheEndAndFinishedAtTimeZero) {
    Move(10, 1, SequenceType::Append);
    Record(player.OnStartEvent(), "start");
    player.AutoplayMode = AutoplayType::Nothing;
    player.PlayDirection = PlayType::Backward;
    holder.SetActive(true);
    player.Play();
    Record(player.OnFinishedEvent(), "finished");
    Run(0.5f);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].substr(0, 6), "start@");
    // The start is logged once the box has begun to move back. One frame covers 1/60 of the way,
    // about 0.17 of 10, so the limit of 9.5 leaves room for that.
    EXPECT_GT(std::stof(log[0].substr(6)), 9.5f);
    Run(1);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(log.back(), "finished@0.000000");
    EXPECT_EQ(player.PlayTypeInternal(), PlayType::Backward);
}

TEST_F(TweenPlayerTest, EmptyPlayerRaisesStartThenFinishedBothWays) {
    // The only step is disabled, so the player has an entry in its list but nothing to play.
    player.AddAnimation<DelayTime>().Enabled = false;
    Record(player.OnStartEvent(), "start");
    player.AutoplayMode = AutoplayType::Nothing;
    holder.SetActive(true);
    for (PlayType direction : {PlayType::Forward, PlayType::Backward}) {
        log.clear();
        player.PlayDirection = direction;
        player.Play();
        // The finished listener is added again in each round because Play drops it. The start
        // listener was added once before the loop and still answers both times.
        Record(player.OnFinishedEvent(), "finished");
        Run(0.1f);
        EXPECT_EQ(log, (std::vector<std::string>{"start@0.000000", "finished@0.000000"}));
    }
}

// The restart comes halfway through. Completing the first play would have called its callback, and
// keeping that callback would have called it at the end of the second; calls must stay 0 in both
// respects.
TEST_F(TweenPlayerTest, PlayAgainRestartsWithoutCompletingAndDropsTheEarlierCallback) {
    Move(10, 1, SequenceType::Append);
    player.AutoplayMode = AutoplayType::Nothing;
    holder.SetActive(true);
    int calls = 0;
    player.Play([&calls] { ++calls; });
    Run(0.5f);
    // Keeps a handle to the first sequence, since the player refers to the new one after the next
    // Play.
    const engine::TweenSequence first = player.PlayingSequence();
    player.Play();
    EXPECT_FALSE(first.IsActive());
    Run(0.1f);
    // After a restart, 0.1 s brings the box to about 1. Had the first play gone on, it would be at
    // about 6.
    EXPECT_LT(X(), 2);
    Run(1.5f);
    EXPECT_EQ(calls, 0);
    EXPECT_FLOAT_EQ(X(), 10);
    // With auto-kill the finished sequence is gone; the next play builds a new one.
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FALSE(player.IsPaused());
    player.Play([&calls] { ++calls; });
    Run(1.5f);
    EXPECT_EQ(calls, 1);
}

// Both steps write their From to the same image, so the last writer decides. Going backwards,
// second writes false and then first writes true. The opposite order, or leaving out the disabled
// step, would end with false.
TEST_F(TweenPlayerTest, ResetRunsFromTheLastStepToTheFirstDisabledOnesIncluded) {
    auto& image = box.AddComponent<engine::Image>();
    auto& first = player.AddAnimation<animation::TweenBehaviourEnabled>();
    auto& second = player.AddAnimation<animation::TweenBehaviourEnabled>();
    first.Target = TargetRef<engine::SceneBehaviour>(image);
    second.Target = TargetRef<engine::SceneBehaviour>(image);
    first.Enabled = false;
    first.From = true;
    second.From = false;
    player.Progress = 0.5f;
    player.ResetToInitialState();
    EXPECT_TRUE(image.Enabled());
    EXPECT_EQ(player.Progress, -1);
}

// Deactivating the holder neither ends nor resets the sequence, and activating it again does not
// start another. The box keeps its x, and the remaining time takes it to 10.
TEST_F(TweenPlayerTest, AutoplayOnCreatePlaysOnceAndIgnoresDeactivation) {
    Move(10, 1, SequenceType::Append);
    holder.SetActive(true);
    EXPECT_TRUE(player.IsPlaying());
    Run(0.5f);
    holder.SetActive(false);
    EXPECT_TRUE(player.PlayingSequence().IsActive());
    const float x = X();
    holder.SetActive(true);
    EXPECT_FLOAT_EQ(X(), x);
    Run(1);
    EXPECT_FLOAT_EQ(X(), 10);
}

// The flag step fills the first second and the move follows it. While paused, half a second of
// frames changes nothing; after the toggle the flag is written. Deactivation then clears the
// sequence and puts the flag back to its From value, and the next activation begins again with a
// paused play.
TEST_F(TweenPlayerTest, AutoplayOnEnableStartPausedWaitsAtTheStartAndClearsOnDeactivation) {
    auto& image = box.AddComponent<engine::Image>();
    auto& flag = player.AddAnimation<animation::TweenBehaviourEnabled>();
    flag.Target = TargetRef<engine::SceneBehaviour>(image);
    flag.From = false;
    flag.To = true;
    flag.Duration = 1;
    Move(10, 1, SequenceType::Append);
    player.AutoplayMode = AutoplayType::OnEnable;
    player.StartPaused = true;
    holder.SetActive(true);
    Run(0.5f);
    EXPECT_TRUE(player.IsPaused());
    EXPECT_FLOAT_EQ(X(), 0);
    player.TogglePause();
    Run(0.5f);
    EXPECT_TRUE(image.Enabled());
    holder.SetActive(false);
    EXPECT_FALSE(player.PlayingSequence().IsActive());
    EXPECT_FALSE(image.Enabled());
    holder.SetActive(true);
    EXPECT_TRUE(player.IsPaused());
}

TEST_F(TweenPlayerTest, AutoplayNothingNeverStartsByItself) {
    Move(10, 1, SequenceType::Append);
    player.AutoplayMode = AutoplayType::Nothing;
    holder.SetActive(true);
    Run(0.5f);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FLOAT_EQ(X(), 0);
}

// Auto-kill is off because Complete would otherwise end the sequence and leave Rewind nothing to
// move. Rewind leaves the player paused at the start.
TEST_F(TweenPlayerTest, CompleteAndRewindMoveTheSequenceToItsEnds) {
    Move(10, 1, SequenceType::Append);
    player.AutoplayMode = AutoplayType::Nothing;
    player.AutoKill = false;
    holder.SetActive(true);
    player.Complete(true);  // no sequence yet: nothing
    player.Play();
    Run(0.2f);
    player.Complete(true);
    EXPECT_FLOAT_EQ(X(), 10);
    player.Rewind(true);
    EXPECT_FLOAT_EQ(X(), 0);
    EXPECT_TRUE(player.IsPaused());
}

TEST_F(TweenPlayerTest, DestroyingThePlayerObjectEndsItsSequence) {
    Move(10, 1, SequenceType::Append);
    holder.SetActive(true);
    // The handle is taken before the destruction, because the player can no longer be asked once
    // its object is gone.
    const engine::TweenSequence sequence = player.PlayingSequence();
    Run(0.2f);
    Scene().Destroy(holder);
    Run(0.1f);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TweenPlayerTest, AddAnimationByKindNameRefusesOtherNames) {
    EXPECT_EQ(player.AddAnimation("DelayTime").Kind().className, "DelayTime");
    EXPECT_EQ(player.AnimationCount(), 1);
    // "TweenPlayer" is a component type and not a step kind, so the lookup by name must refuse it
    // with an exception.
    EXPECT_THROW(player.AddAnimation("TweenPlayer"), std::invalid_argument);
}

// Adding a step with a bad placement is accepted; the error appears only when Play builds the
// sequence. The tween count must then return to its earlier value, so the partly built sequence
// leaves no tweens behind.
TEST_F(TweenPlayerTest, OutOfRangeSequenceTypeFailsWhenTheSequenceIsBuilt) {
    Move(10, 1, static_cast<SequenceType>(2));
    player.AutoplayMode = AutoplayType::Nothing;
    holder.SetActive(true);
    const std::size_t before = runtime.Tweens().TotalCount();
    EXPECT_THROW(player.Play(), std::out_of_range);
    // The count is compared after a frame, so that tweens dropped by the failed build have been
    // removed.
    runtime.Step();
    EXPECT_EQ(runtime.Tweens().TotalCount(), before);
}

}  // namespace
}  // namespace tarnivo
