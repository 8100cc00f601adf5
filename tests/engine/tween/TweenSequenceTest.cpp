// Sequences: exact hand-over of leftover time between steps, placement by append, join and
// insert, callbacks, loops, backward play, complete, rewind and kill.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/tween/TweenEngine.h"
#include "tests/engine/tween/TweenFrames.h"

namespace engine {
namespace {

// The tests share two records: bar, the value the tweens write, and events, the names of callbacks
// in the order they fired. The callbacks hold the fixture's address, so they are good only while
// the test runs.
struct Sequences : TweenFrames {
    float bar = 0;
    std::vector<std::string> events;

    // A step takes its start value when it begins, not when it is built: all the loading bar's
    // steps are built while bar is 0, yet the second runs from 0.35. Linear easing lets the tests
    // work out values as plain fractions of the duration.
    TweenHandle BarTo(float end, float duration) {
        return tweens.To([this] { return bar; }, [this](float v) { bar = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
    std::function<void()> Note(std::string name) {
        return [this, name] { events.push_back(name); };
    }

    // The loading bar: 0.35, 0.7 and 1.0 reached in 0.35 s, 2.45 s and 1.05 s. As the loading
    // screen does, the second step pauses the sequence and plays it again at once.
    TweenSequence LoadingBar() {
        const TweenSequence sequence = tweens.Sequence();
        sequence.OnComplete(Note("complete"));
        sequence.Append(BarTo(0.35f, 0.35f).OnComplete(Note("load level")));
        // The handle is captured by value because the callback fires long after this function's
        // local has gone.
        sequence.Append(BarTo(0.7f, 2.45f).OnComplete([this, sequence] {
            events.push_back("sdk");
            sequence.Pause();
            sequence.Play();
        }));
        sequence.Append(BarTo(1.0f, 1.05f));
        return sequence;
    }
};

class LoadingBarFrames : public Sequences, public ::testing::WithParamInterface<float> {};

TEST_P(LoadingBarFrames, EachStepEndsOnTheFrameItsTotalTimeIsReached) {
    const float dt = GetParam();
    const TweenSequence sequence = LoadingBar();
    // The marks as the sums of the float step lengths, as the sequence places them.
    const double first = 0.35f;
    // About 0.35, 2.8 and 3.85 s. As first is a double, the additions are made in double too;
    // float sums would round differently and could miss Duration() or move a mark across a frame's
    // end.
    const double marks[] = {first, first + 2.45f, first + 2.45f + 1.05f};
    EXPECT_DOUBLE_EQ(sequence.Duration(), marks[2]);
    const char* names[] = {"load level", "sdk", "complete"};
    while (sequence.IsActive()) {
        // Bounds the loop, which would otherwise never end if the sequence failed to finish.
        ASSERT_LT(time.frameCount, 10000u);
        Frame(dt);
        // Rebuilt from the clock after each frame, so a callback that is early, late or repeated
        // fails at once. With 1 s frames the log grows in frames 1, 3 and 4.
        std::vector<std::string> expected;
        for (int i = 0; i < 3; ++i) {
            if (time.time >= marks[i]) {
                expected.push_back(names[i]);
            }
        }
        ASSERT_EQ(events, expected) << "at " << time.time << " s with frames of " << dt << " s";
    }
    EXPECT_EQ(events, (std::vector<std::string>{"load level", "sdk", "complete"}));
    EXPECT_FLOAT_EQ(bar, 1);
}

// A 5 s frame passes all three marks at once, so the pause and play inside the second callback
// must not cost the rest of that frame.
INSTANTIATE_TEST_SUITE_P(Sequences, LoadingBarFrames,
                         ::testing::Values(1.0f / 60.0f, 1.0f / 30.0f, 0.1f, 0.25f, 0.7f, 1.0f,
                                           5.0f));

TEST_F(Sequences, LoadingBarWithQuarterSecondFramesEndsAtFourSeconds) {
    const TweenSequence sequence = LoadingBar();
    std::vector<std::uint64_t> frames;
    sequence.OnComplete([&] { frames.push_back(time.frameCount); });
    Frames(2, 0.25f);
    EXPECT_EQ(events, (std::vector<std::string>{"load level"}));
    // Two frames make 0.5 s, of which the first step used 0.35. The second climbs 0.35 in 2.45 s,
    // so bar is about 0.371.
    EXPECT_NEAR(bar, 0.35f + 0.35f * 0.15f / 2.45f, 1e-6) << "0.15 s of the second step has run";
    // Eleven frames reach 2.75 s, just short of the second step's end at 2.8; the twelfth passes
    // it.
    Frames(9, 0.25f);
    EXPECT_EQ(events.size(), 1u);
    Frame(0.25f);
    EXPECT_EQ(events, (std::vector<std::string>{"load level", "sdk"}));
    Frames(4, 0.25f);
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{16})) << "3.85 s ends in the frame to 4.0 s";
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(Sequences, LoadingBarAtSixtyFramesASecondEndsOnFrame231) {
    const TweenSequence sequence = LoadingBar();
    while (sequence.IsActive() && time.frameCount < 1000) {
        Frame(FrameTime::kFixedStep);
    }
    // The steps last 21, 147 and 63 frames, 231 in all. Dropping the leftover time at a hand-over
    // would make the count larger.
    EXPECT_EQ(time.frameCount, 231u) << "3.85 s at 1/60 s a frame, not a frame more per step";
}

TEST_F(Sequences, StepsInOneLongFrameRunInOrderAndHandOverTheirValues) {
    const TweenSequence sequence = LoadingBar();
    std::vector<float> seen;
    sequence.OnUpdate([&] { seen.push_back(bar); });
    Frame(3.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"load level", "sdk"}));
    // The first two steps use 2.8 s of the frame, and the last 0.2 s goes to the third, which
    // climbs from 0.7 to 1.0 in 1.05 s: about 0.757.
    EXPECT_NEAR(bar, 0.7f + 0.3f * (3.0 - 2.8) / 1.05, 1e-5);
    EXPECT_NEAR(sequence.Elapsed(), 3.0, 1e-9);
}

TEST_F(Sequences, PausedSequenceHoldsAndKillLeavesTheBarWhereItIs) {
    const TweenSequence sequence = LoadingBar();
    Frame(1.0f);
    sequence.Pause();
    const float held = bar;
    Frames(10, 1.0f);
    EXPECT_EQ(bar, held);
    // The ten seconds spent paused are not made up. If they were, the next frame would run past
    // 2.8 s and log "sdk", which the check of events below rules out.
    sequence.Play();
    Frame(0.5f);
    EXPECT_GT(bar, held);
    const float killedAt = bar;
    sequence.Kill();
    Frames(10, 1.0f);
    EXPECT_EQ(bar, killedAt);
    EXPECT_EQ(events, (std::vector<std::string>{"load level"}))
        << "a kill without completing runs no later step";
    EXPECT_EQ(tweens.TotalCount(), 0u) << "the nested tweens went with their sequence";
}

TEST_F(Sequences, JoinStartsWithTheLastAddedItem) {
    // Entry i is the number of the frame in which tween i started; frames count from 1, so 0 means
    // it never did.
    std::vector<std::uint64_t> starts(5, 0);
    const auto mark = [&](int i) { return [&, i] { starts[i] = time.frameCount; }; };
    const TweenSequence sequence = tweens.Sequence();
    sequence.Join(tweens.Value(0, 1, 0.5f, [](float) {}).OnStart(mark(0)));  // nothing before
    sequence.Append(tweens.Value(0, 1, 1.0f, [](float) {}).OnStart(mark(1)));
    sequence.Join(tweens.Value(0, 1, 0.25f, [](float) {}).OnStart(mark(2)));
    // The interval runs from 1.5 to 2.0 s and counts as the last added item, so the Join after it
    // lands at 1.5 s and not at 0.5.
    sequence.AppendInterval(0.5f);
    sequence.Join(tweens.Value(0, 1, 0.25f, [](float) {}).OnStart(mark(3)));
    sequence.Insert(0.25f, tweens.Value(0, 1, 3.0f, [](float) {}).OnStart(mark(4)));
    // The inserted tween ends at 0.25 + 3.0 s, past the appended items' end at 2.0, and so sets
    // the length.
    EXPECT_DOUBLE_EQ(sequence.Duration(), 3.25);
    Frames(20, 0.2f);
    // Places 0, 0.5, 0.5, 1.5 and 0.25 s, met by the frames ending at 0.2, 0.6, 0.6, 1.6, 0.4 s.
    EXPECT_EQ(starts, (std::vector<std::uint64_t>{1, 3, 3, 8, 2}));
}

TEST_F(Sequences, NestedDelayMovesThePlaceAndJoinFollowsIt) {
    const TweenSequence sequence = tweens.Sequence();
    // The delay becomes part of the placing: the tween runs from 0.5 to 1.5 s, and the joined one
    // starts at 0.5 too, not at 0.
    sequence.Append(BarTo(1, 1.0f).SetDelay(0.5f));
    sequence.Join(tweens.Value(0, 1, 0.1f, [](float) {}).OnStart(Note("joined")));
    EXPECT_DOUBLE_EQ(sequence.Duration(), 1.5);
    Frame(0.25f);
    EXPECT_TRUE(events.empty());
    Frame(0.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"joined"}));
    EXPECT_FLOAT_EQ(bar, 0.25f);
}

TEST_F(Sequences, InsertedCallbacksFireOnceEvenOnFrameBoundaries) {
    const TweenSequence sequence = tweens.Sequence();
    sequence.InsertCallback(0, Note("at 0"));
    sequence.InsertCallback(0.5f, Note("at 0.5"));
    sequence.InsertCallback(0.5f, Note("also at 0.5"));
    // Runs on from the callbacks at 0.5 s, so the sequence ends at 1.5 s, on the sixth frame.
    sequence.AppendInterval(1.0f);
    sequence.AppendCallback(Note("at the end"));
    Frame(0.25f);
    EXPECT_EQ(events, (std::vector<std::string>{"at 0"}));
    Frame(0.25f);
    EXPECT_EQ(events, (std::vector<std::string>{"at 0", "at 0.5", "also at 0.5"}))
        << "a frame ending exactly on a callback fires it";
    Frames(3, 0.25f);
    EXPECT_EQ(events.size(), 3u) << "the interval was appended after the last callback";
    Frame(0.25f);
    EXPECT_EQ(events.size(), 4u);
    EXPECT_EQ(events.back(), "at the end");
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(Sequences, EmptySequenceFiresItsCallbacksInOrderInOneFrame) {
    const TweenSequence sequence = tweens.Sequence();
    sequence.AppendCallback(Note("start"));
    sequence.AppendCallback(Note("finished"));
    Frame(0.1f);
    // Both callbacks sit at time 0 in a sequence of no length, so only the order of adding tells
    // them apart.
    EXPECT_EQ(events, (std::vector<std::string>{"start", "finished"}));
}

TEST_F(Sequences, BackwardPlayMeetsTheItemsFromTheEnd) {
    const TweenSequence sequence = tweens.Sequence();
    sequence.AppendCallback(Note("at 0"));
    sequence.Append(BarTo(1, 1.0f));
    sequence.AppendCallback(Note("at 1"));
    sequence.Append(BarTo(3, 1.0f));
    sequence.AppendCallback(Note("at the end"));
    // The items span 2 s: bar goes to 1 in the first second and to 3 in the next. Before any frame
    // has run, this call sets the end values but fires no callback.
    sequence.PlayBackward();
    EXPECT_FLOAT_EQ(bar, 3) << "playing back from the start begins at the end";
    EXPECT_TRUE(events.empty());
    Frame(0.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"at the end"}));
    // Half a second back from the end is 1.5 s, halfway between 1 and 3.
    EXPECT_FLOAT_EQ(bar, 2);
    Frame(1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"at the end", "at 1"}));
    EXPECT_FLOAT_EQ(bar, 0.5f);
    Frame(1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"at the end", "at 1", "at 0"}));
    EXPECT_FLOAT_EQ(bar, 0);
    // Reaching the start backward stops the sequence but does not kill it, so it can still be
    // played forward again.
    EXPECT_FALSE(sequence.IsPlaying());
    EXPECT_TRUE(sequence.IsActive());
}

TEST_F(Sequences, BackwardEmptySequenceSwapsItsTwoCallbacks) {
    const TweenSequence sequence = tweens.Sequence();
    sequence.AppendCallback(Note("first added"));
    sequence.AppendCallback(Note("last added"));
    sequence.PlayBackward();
    Frame(0.1f);
    // Backward play reverses the order of adding even where both callbacks share one time.
    EXPECT_EQ(events, (std::vector<std::string>{"last added", "first added"}));
}

TEST_F(Sequences, ReversingMidWayFiresOnlyWhatIsPassedAgain) {
    const TweenSequence sequence = tweens.Sequence();
    sequence.AppendCallback(Note("at 0"));
    sequence.AppendInterval(1.0f);
    sequence.InsertCallback(0.5f, Note("at 0.5"));
    Frame(0.75f);
    EXPECT_EQ(events, (std::vector<std::string>{"at 0", "at 0.5"}));
    sequence.PlayBackward();
    // Only 0.75 s is needed to get back to the start; the callbacks at 0.5 and at 0 are both
    // passed again on the way.
    Frame(1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"at 0", "at 0.5", "at 0.5", "at 0"}));
    EXPECT_FALSE(sequence.IsPlaying());
    sequence.PlayForward();
    Frame(0.25f);
    EXPECT_EQ(events.size(), 4u) << "leaving time 0 again fires nothing";
    Frame(0.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"at 0", "at 0.5", "at 0.5", "at 0", "at 0.5"}));
}

TEST_F(Sequences, CompleteWithOrWithoutCallbacks) {
    // Both ways end with the last step's value. Without callbacks, only the sequence's own
    // OnComplete still fires, while the nested step's and the appended callback stay silent.
    for (bool withCallbacks : {false, true}) {
        events.clear();
        bar = 0;
        const TweenSequence sequence = tweens.Sequence();
        sequence.OnComplete(Note("complete"));
        sequence.Append(BarTo(1, 1.0f).OnComplete(Note("step")));
        sequence.AppendCallback(Note("callback"));
        sequence.Append(BarTo(2, 1.0f));
        Frame(0.5f);
        sequence.Complete(withCallbacks);
        EXPECT_FLOAT_EQ(bar, 2);
        EXPECT_EQ(events, withCallbacks ? (std::vector<std::string>{"step", "callback", "complete"})
                                        : (std::vector<std::string>{"complete"}));
        EXPECT_FALSE(sequence.IsActive());
    }
}

TEST_F(Sequences, RewindRestoresTheStartInReverseOrderAndFiresTheStartAgain) {
    const TweenSequence sequence = tweens.Sequence();
    // Without this the sequence would be killed on finishing at 1.05 s, and there would be nothing
    // left to rewind.
    sequence.SetAutoKill(false);
    sequence.AppendCallback(Note("start"));
    sequence.Append(BarTo(0.35f, 0.35f).OnStart(Note("first step")));
    sequence.Append(BarTo(0.7f, 0.35f));
    sequence.Append(BarTo(1.0f, 0.35f));
    Frames(5, 0.25f);
    EXPECT_FLOAT_EQ(bar, 1);
    EXPECT_TRUE(sequence.IsComplete());
    sequence.Rewind();
    // Each step puts back the value it started from, 0, 0.35 and 0.7. Going from last to first
    // leaves the 0 standing; the other order would leave 0.7.
    EXPECT_FLOAT_EQ(bar, 0) << "the first step's start value, not a later step's";
    EXPECT_FALSE(sequence.IsPlaying());
    sequence.Play();
    Frame(0.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "first step", "start", "first step"}));
    EXPECT_NEAR(bar, 0.1f, 1e-6);
}

struct SequenceLoopCase {
    LoopType type;
    std::vector<float> bars;  // after each 0.5 s frame
};

class SequenceLoops : public Sequences, public ::testing::WithParamInterface<SequenceLoopCase> {};

TEST_P(SequenceLoops, ReplayTheirItemsEachCycle) {
    int marks = 0;
    const TweenSequence sequence = tweens.Sequence();
    sequence.Append(BarTo(1, 1.0f));
    // Passed once in each of the three cycles. In the yoyo's backward cycle it is met 0.25 s after
    // the turn.
    sequence.InsertCallback(0.75f, [&] { ++marks; });
    sequence.SetLoops(3, GetParam().type);
    for (std::size_t i = 0; i < GetParam().bars.size(); ++i) {
        Frame(0.5f);
        EXPECT_NEAR(bar, GetParam().bars[i], 1e-5) << "after frame " << i + 1;
    }
    EXPECT_EQ(marks, 3);
    EXPECT_FALSE(sequence.IsActive());
}

// At a cycle's end a restart loop already shows the next cycle's start, 0 rather than 1, and only
// the last cycle rests on 1. A yoyo shows 1, 0 and 1 at its turns.
INSTANTIATE_TEST_SUITE_P(
    Sequences, SequenceLoops,
    ::testing::Values(SequenceLoopCase{LoopType::Restart, {0.5f, 0, 0.5f, 0, 0.5f, 1}},
                      SequenceLoopCase{LoopType::Yoyo, {0.5f, 1, 0.5f, 0, 0.5f, 1}}));

TEST_F(Sequences, RestartLoopFiresTheCallbackAtTimeZeroEveryCycle) {
    const TweenSequence sequence = tweens.Sequence();
    sequence.AppendCallback(Note("begin"));
    sequence.AppendInterval(0.5f);
    sequence.AppendCallback(Note("end"));
    sequence.SetLoops(2);
    // At 0.75 s the second cycle is under way: the first has fired its "end" at 0.5 s, followed by
    // the new cycle's "begin".
    Frames(3, 0.25f);
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "end", "begin"}));
    Frame(0.25f);
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "end", "begin", "end"}));
}

TEST_F(Sequences, EndlessNestedTweenCountsOneCycle) {
    const TweenSequence sequence = tweens.Sequence();
    sequence.Append(BarTo(1, 0.5f).SetLoops(-1, LoopType::Yoyo));
    sequence.AppendCallback(Note("after"));
    // An endless tween has no total length to place later items by, so one 0.5 s cycle stands for
    // it, and "after" falls at its end.
    EXPECT_DOUBLE_EQ(sequence.Duration(), 0.5);
    Frame(0.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"after"}));
}

TEST_F(Sequences, NestedSequencePlaysInsideItsParent) {
    const TweenSequence inner = tweens.Sequence();
    inner.AppendCallback(Note("inner start"));
    inner.Append(BarTo(1, 0.5f));
    inner.AppendCallback(Note("inner end"));
    const TweenSequence outer = tweens.Sequence();
    outer.AppendInterval(0.25f);
    outer.Append(inner);
    outer.AppendCallback(Note("outer end"));
    EXPECT_DOUBLE_EQ(outer.Duration(), 0.75);
    Frame(0.25f);
    EXPECT_EQ(events, (std::vector<std::string>{"inner start"}));
    // The inner sequence fills 0.25 to 0.75 s of the outer. Both end callbacks fall at 0.75, the
    // inner one first.
    Frame(0.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"inner start", "inner end", "outer end"}));
    EXPECT_FLOAT_EQ(bar, 1);
}

TEST_F(Sequences, OwnedTweensIgnoreTheirOwnControls) {
    const TweenHandle step = BarTo(1, 1.0f);
    const TweenSequence sequence = tweens.Sequence();
    sequence.Append(step);
    // A tween inside a sequence counts in the total but not as active, as only the sequence is
    // stepped by the engine.
    EXPECT_EQ(tweens.ActiveCount(), 1u);
    EXPECT_EQ(tweens.TotalCount(), 2u);
    step.Kill();
    step.Complete();
    // Were it obeyed, the step would last 4 s; the length of 1 s checked at the end shows it was
    // not.
    step.SetLoops(4);
    EXPECT_EQ(tweens.Kill(nullptr), 0);
    Frame(0.5f);
    EXPECT_TRUE(step.IsActive());
    EXPECT_TRUE(step.IsPlaying()) << "it plays while its sequence plays";
    EXPECT_FLOAT_EQ(bar, 0.5f);
    EXPECT_DOUBLE_EQ(sequence.Duration(), 1.0);
}

TEST_F(Sequences, ItemsAddedAfterTheStartAreIgnored) {
    const TweenSequence sequence = tweens.Sequence();
    sequence.Append(BarTo(1, 1.0f));
    Frame(0.25f);
    const TweenHandle late = BarTo(5, 1.0f);
    // The sequence is fixed once it has begun to play. The refused tween is not lost or killed but
    // stays with the engine.
    sequence.Append(late);
    EXPECT_DOUBLE_EQ(sequence.Duration(), 1.0);
    EXPECT_EQ(tweens.ActiveCount(), 2u) << "the late tween runs on its own";
}

TEST_F(Sequences, KillByTargetKillsTheSequenceAndItsTweens) {
    // Only the address matters, as the mark by which Kill finds the sequence; the value is never
    // read.
    const int player = 0;
    const TweenSequence sequence = tweens.Sequence();
    sequence.SetTarget(&player);
    sequence.Append(BarTo(1, 1.0f).OnKill(Note("step killed")));
    sequence.OnComplete(Note("complete"));
    Frame(0.5f);
    // The nested step is killed too, and its OnKill fires, but the count returned covers the
    // sequence alone.
    EXPECT_EQ(tweens.Kill(&player), 1);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(events, (std::vector<std::string>{"step killed"}));
    EXPECT_EQ(tweens.TotalCount(), 0u);
}

TEST_F(Sequences, NestedTweenOnADestroyedObjectIsDroppedAndTheRestPlaysOn) {
    Scene scene;
    SceneObject& box = scene.CreateObject("box");
    const TweenSequence sequence = tweens.Sequence();
    sequence.Append(tweens.Move(box.GetTransform(), Vec3{1, 0, 0}, 1.0f));
    sequence.Join(BarTo(1, 1.0f));
    sequence.OnComplete(Note("complete"));
    Frame(0.5f);
    // Destroyed halfway through the move. The joined bar tween still runs to 1, and the sequence
    // completes at 1 s as planned.
    scene.Destroy(box);
    scene.FlushDestroyed();
    Frames(2, 0.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"complete"}));
    EXPECT_FLOAT_EQ(bar, 1);
}

TEST_F(Sequences, SequenceOnADestroyedObjectIsKilledSilently) {
    Scene scene;
    SceneObject& wagon = scene.CreateObject("wagon");
    const TweenSequence sequence = tweens.Sequence();
    sequence.SetTarget(wagon.Handle());
    sequence.Append(BarTo(1, 1.0f));
    sequence.OnKill(Note("killed"));
    Frame(0.5f);
    // There is no FlushDestroyed here: Destroy alone is enough for the next frame to end the
    // sequence. It does so before stepping it, so bar stays at 0.5, and OnKill is not called.
    scene.Destroy(wagon);
    Frame(0.5f);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_TRUE(events.empty());
    EXPECT_FLOAT_EQ(bar, 0.5f);
}

TEST_F(Sequences, UnscaledSequenceIgnoresTheTimeScale) {
    const TweenSequence sequence = LoadingBar();
    // Set on the sequence alone, this carries its nested steps along. With the time scale at 0 the
    // scaled clock stands still, while 16 unscaled frames give 4 s, enough for the 3.85 s needed.
    sequence.SetUpdate(TimeKind::Unscaled);
    time.timeScale = 0;
    Frames(16, 0.25f);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(events.back(), "complete");
}

}  // namespace
}  // namespace engine
