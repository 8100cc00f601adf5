// The routine scheduler's pool of coroutine frames: reuse, the heap for what it cannot hold, and
// frames that outlive their pool.
#include <gtest/gtest.h>

#include <array>
#include <optional>

#include "engine/core/Platform.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

// Starts routines whose coroutine frames come from an installed pool and counts the blocks it
// makes and has free. OneFrame has a small frame and LargeFrame one that no block can hold. The
// pool must be installed before a routine is called, because the frame is allocated by that call
// and not by Start. The last test keeps a frame beyond the life of its pool.
Routine OneFrame(int& runs) {
    co_await NextFrame{};
    ++runs;
}

Routine LargeFrame(int& runs) {
    // The array is read after the suspension, so it has to live in the frame, which makes the
    // frame larger than the largest block.
    std::array<char, 2 * RoutineFramePool::kLargestBlock> held{};
    co_await NextFrame{};
    runs += held[0] + 1;
}

struct FramePool : ::testing::Test {
    // Members are built before this body runs and destroyed after the destructor's body, so the
    // scene that owns the pool exists whenever its pool is installed.
    FramePool() { Platform::InstallRoutineFrames(&scene.Routines().Frames()); }
    ~FramePool() override { Platform::InstallRoutineFrames(nullptr); }

    void Frame() {
        scene.Time().Advance(FrameTime::kFixedStep);
        scene.Routines().Tick();
    }

    Scene scene;
    // The host and pool references are bound from the scene, so they must stay declared after it.
    SceneObject& host = scene.CreateObject("host");
    RoutineFramePool& pool = scene.Routines().Frames();
    int runs = 0;
};

TEST_F(FramePool, AFinishedRoutinesFrameIsReusedByTheNextOfItsSize) {
    for (int round = 0; round < 3; ++round) {
        scene.Routines().Start(host, OneFrame(runs));
        Frame();
        Frame();
    }
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(pool.BlocksMade(), 1u);
    EXPECT_EQ(pool.BlocksFree(), 1u);
    // The first of these takes the free block and the second finds none, so the count goes from
    // one block to two.
    scene.Routines().Start(host, OneFrame(runs));
    scene.Routines().Start(host, OneFrame(runs));
    EXPECT_EQ(pool.BlocksMade(), 2u) << "two at once need two blocks";
    EXPECT_EQ(pool.BlocksFree(), 0u);
}

TEST_F(FramePool, AFrameLargerThanTheLargestBlockAndOneMadeWithNoPoolComeFromTheHeap) {
    scene.Routines().Start(host, LargeFrame(runs));
    Frame();
    EXPECT_EQ(runs, 1);
    // The routine ran to its end, yet the pool made no block, so the frame came from elsewhere.
    EXPECT_EQ(pool.BlocksMade(), 0u);
    Platform::InstallRoutineFrames(nullptr);
    scene.Routines().Start(host, OneFrame(runs));
    Frame();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(pool.BlocksMade(), 0u);
    EXPECT_EQ(pool.BlocksFree(), 0u);
}

TEST(FramePoolLifetime, AFrameStillOutWhenItsPoolGoesIsFreedLaterWithoutIt) {
    int runs = 0;
    std::optional<Routine> survivor;
    {
        RoutineFramePool pool;
        Platform::InstallRoutineFrames(&pool);
        survivor = OneFrame(runs);
        // Destroyed at the end of this scope before the pool, as locals go in reverse order, so
        // one frame returns to a living pool and the other outlives it.
        Routine other = OneFrame(runs);
        EXPECT_EQ(pool.BlocksMade(), 2u);
        Platform::InstallRoutineFrames(nullptr);
    }
    // Freed after the pool, as a routine held past its runtime is; the sanitizers watch it.
    survivor.reset();
    // Nothing resumed either routine, and the count rises only after the suspension.
    EXPECT_EQ(runs, 0);
}

}  // namespace
}  // namespace engine
