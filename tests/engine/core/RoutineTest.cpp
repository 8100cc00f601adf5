// Step routines: waits on both clocks, frames, nesting, stop by handle and by host.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Scene.h"

namespace engine {
namespace {

struct Routines : ::testing::Test {
    Scene scene;
    SceneObject& host = scene.CreateObject("host");

    // The clock moves before the routines tick, so a wait sees the time of the frame it is checked
    // in. The default step is a sixtieth of a second.
    void Frame(float dt = FrameTime::kFixedStep) {
        scene.Time().Advance(dt);
        scene.Routines().Tick();
    }
    // Gives the number of the frame in which the flag was set, counting from 1 at each call, or -1
    // when the limit passes. The flag is a reference because a routine changes it during the loop.
    int FramesUntil(const bool& flag, int limit = 10000) {
        for (int i = 1; i <= limit; ++i) {
            Frame();
            if (flag) {
                return i;
            }
        }
        return -1;
    }
};

Routine SetAfter(float seconds, bool& flag, TimeKind kind = TimeKind::Game) {
    // The coroutine keeps `flag` as a reference, so the caller's variable has to live until the
    // routine has ended or been stopped.
    co_await WaitSeconds{seconds, kind};
    flag = true;
}

TEST_F(Routines, WaitSecondsEndsOnTheFrameItsTimeIsReached) {
    bool done = false;
    scene.Routines().Start(host, SetAfter(0.3f, done));
    EXPECT_FALSE(done);
    EXPECT_EQ(FramesUntil(done), 18) << "0.3 s at 60 frames per second";
}

TEST_F(Routines, GameClockFollowsTimeScaleUnscaledDoesNot) {
    bool game = false;
    bool unscaled = false;
    // At half speed 30 frames are 0.5 s unscaled but 0.25 s of game time, so the game wait needs
    // 30 frames more.
    scene.Time().timeScale = 0.5f;
    scene.Routines().Start(host, SetAfter(0.5f, game));
    scene.Routines().Start(host, SetAfter(0.5f, unscaled, TimeKind::Unscaled));
    EXPECT_EQ(FramesUntil(unscaled), 30);
    EXPECT_FALSE(game);
    EXPECT_EQ(FramesUntil(game), 30);
}

TEST_F(Routines, RoutineRunsToFirstWaitAtOnceAndNextFrameWaitsOneFrame) {
    std::vector<int> steps;
    // The coroutine reaches its captures through the lambda object, so the lambda is kept in a
    // variable that outlives the last frame and not called as a temporary.
    auto routine = [&]() -> Routine {
        steps.push_back(1);
        co_await NextFrame{};
        steps.push_back(2);
        co_await NextFrame{};
        steps.push_back(3);
    };
    scene.Routines().Start(host, routine());
    // No frame has passed yet: Start itself ran the body up to its first wait.
    EXPECT_EQ(steps, std::vector<int>{1});
    Frame();
    EXPECT_EQ(steps, (std::vector<int>{1, 2}));
    Frame();
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(scene.Routines().Count(), 0u);
}

TEST_F(Routines, NestedRoutineRunsToItsEndBeforeOuterGoesOn) {
    std::vector<int> steps;
    auto inner = [&]() -> Routine {
        steps.push_back(2);
        co_await WaitSeconds{0.1f};
        steps.push_back(3);
    };
    auto outer = [&]() -> Routine {
        steps.push_back(1);
        // Awaiting a routine starts it at once, so step 2 is there before the first frame, and
        // step 4 waits for the end of the inner one.
        co_await inner();
        steps.push_back(4);
    };
    scene.Routines().Start(host, outer());
    EXPECT_EQ(steps, (std::vector<int>{1, 2}));
    // 0.1 s is 6 frames, and the outer routine goes on in the same frame in which the inner one
    // ends.
    for (int i = 0; i < 6; ++i) {
        Frame();
    }
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(Routines, StopByHandleAndByDeactivatingHost) {
    bool a = false;
    bool b = false;
    RoutineHandle first = scene.Routines().Start(host, SetAfter(0.1f, a));
    SceneObject& other = scene.CreateObject("other");
    scene.Routines().Start(other, SetAfter(0.1f, b));
    scene.Routines().Stop(first);
    // Off and on again without a frame between: the routine is lost even though its host is active
    // at the next tick.
    other.SetActive(false);
    other.SetActive(true);
    // The waits would be over after 6 frames, so 20 leave no doubt that both were stopped.
    for (int i = 0; i < 20; ++i) {
        Frame();
    }
    EXPECT_FALSE(a);
    EXPECT_FALSE(b) << "deactivation stops the routines of the host for good";
    EXPECT_FALSE(scene.Routines().IsRunning(first));
}

TEST_F(Routines, CancelledWaitResumesAtOnceWithFalse) {
    CancellationSource source;
    // -1 means not resumed yet, which keeps that apart from a cancelled wait (0) and a finished
    // one (1).
    int result = -1;
    auto routine = [&](CancellationToken token) -> Routine {
        // The full wait would take 300 frames, so a resume within two can only come from the
        // cancellation.
        const bool finished = co_await WaitSeconds{5, token};
        result = finished ? 1 : 0;
    };
    scene.Routines().Start(host, routine(source.Token()));
    Frame();
    source.Cancel();
    Frame();
    EXPECT_EQ(result, 0);
}

TEST_F(Routines, FailingRoutineIsStoppedAndOthersGoOn) {
    bool done = false;
    auto failing = []() -> Routine {
        co_await NextFrame{};
        // Thrown in the first tick, when the other routine still has two frames to wait; the
        // exception must not leave Tick.
        throw std::runtime_error("boom");
    };
    scene.Routines().Start(host, failing());
    scene.Routines().Start(host, SetAfter(0.05f, done));
    EXPECT_EQ(FramesUntil(done), 3);
    // The failed routine is removed as well as the finished one.
    EXPECT_EQ(scene.Routines().Count(), 0u);
}

}  // namespace
}  // namespace engine
