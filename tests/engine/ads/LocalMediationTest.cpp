// The local mediation: loads after its delay on unscaled time, fills and fails at its rates on
// seeded dice, and plays a video as an overlay whose countdown earns the reward before the close
// button hides it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MediationWorld.h"

namespace engine {
namespace {

using Events = std::vector<std::string>;

// Drives the mediation through MediationWorld: a test asks for a load, runs frames until the delay
// has passed, shows the unit, taps the overlay and compares the recorded events in order. Loads
// and countdowns advance only while the world runs, whereas a show raises its events inside the
// call. This helper sets the delay and the video length and leaves the rates and the seed at their
// defaults, with which every load fills and every show succeeds.
LocalMediationSettings Settings(float loadDelay = 1.0f, float videoLength = 5.0f) {
    LocalMediationSettings settings;
    settings.LoadDelay = loadDelay;
    settings.VideoLength = videoLength;
    return settings;
}

TEST(LocalMediation, InitializationFinishesAtTheNextFrameOnce) {
    MediationWorld world(Settings());
    int finished = 0;
    world.mediation->OnInitialized.Subscribe([&finished] { ++finished; });
    world.mediation->SetSdkKey("key");
    world.mediation->Initialize();
    EXPECT_EQ(finished, 0) << "an SDK reports its start later, not inside the call";
    world.Run(FrameTime::kFixedStep);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(world.mediation->IsInitialized());
    // A repeated call after the start must stay silent; the second that follows gives a late
    // report time to appear.
    world.mediation->Initialize();
    world.Run(1.0f);
    EXPECT_EQ(finished, 1);
}

TEST(LocalMediation, LoadTakesItsDelayOnUnscaledTimeAndASecondLoadChangesNothing) {
    MediationWorld world(Settings(1.5f));
    world.runtime.SetTimeScale(0);  // the game is paused; the SDK still loads
    world.mediation->LoadRewarded(MediationWorld::kUnit);
    // Asked again while the first load is still pending: only one "Loaded" may come of the two
    // calls.
    world.mediation->LoadRewarded(MediationWorld::kUnit);
    // 1.4 s is short of the 1.5 s delay; 0.15 s more makes 1.55 s, past it with a little room for
    // whole frames.
    world.Run(1.4f);
    EXPECT_FALSE(world.mediation->IsRewardedReady(MediationWorld::kUnit));
    EXPECT_TRUE(world.events.empty());
    world.Run(0.15f);
    EXPECT_TRUE(world.mediation->IsRewardedReady(MediationWorld::kUnit));
    EXPECT_FALSE(world.mediation->IsRewardedReady("another-unit"));
    EXPECT_EQ(world.events, Events{"Loaded"});
}

TEST(LocalMediation, RatesForceEachOutcomeOfLoadAndShow) {
    struct Case {
        const char* name;
        float fillRate;
        float loadFailureRate;
        float showFailureRate;
        Events events;
    };
    // Rates of 0 and 1 make each outcome certain whatever the dice give. Every row shows after its
    // load, so a failed load is followed by -2, nothing ready, while -3 is a loaded video that
    // failed to show.
    const Case cases[] = {
        {"filled and shown", 1, 0, 0, {"Loaded", "Displayed p", "Revenue"}},
        {"no fill", 0, 0, 0, {"LoadFailed 204", "DisplayFailed -2"}},
        {"load fails before fill is asked", 1, 1, 0, {"LoadFailed -1", "DisplayFailed -2"}},
        {"show fails and uses the video up", 1, 0, 1, {"Loaded", "DisplayFailed -3"}},
    };
    for (const Case& c : cases) {
        LocalMediationSettings settings = Settings();
        settings.FillRate = c.fillRate;
        settings.LoadFailureRate = c.loadFailureRate;
        settings.ShowFailureRate = c.showFailureRate;
        MediationWorld world(settings);
        world.Load();
        world.mediation->ShowRewarded(MediationWorld::kUnit, "p");
        EXPECT_EQ(world.events, c.events) << c.name;
        // Shown, failed to show or never loaded: after each of them a new load is needed.
        EXPECT_FALSE(world.mediation->IsRewardedReady(MediationWorld::kUnit)) << c.name;
    }
}

TEST(LocalMediation, TheSameSeedGivesTheSameOutcomes) {
    auto outcomes = [](std::uint32_t seed) {
        LocalMediationSettings settings = Settings(0);
        settings.FillRate = 0.5f;
        settings.LoadFailureRate = 0.3f;
        settings.Seed = seed;
        MediationWorld world(settings);
        // Failure is rolled before fill, so of 30 loads about 9 fail (0.3), and the other 21 split
        // evenly between filled and unfilled. That is enough rounds for each outcome to turn up.
        for (int i = 0; i < 30; ++i) {
            world.mediation->LoadRewarded(MediationWorld::kUnit);
            world.Run(2 * FrameTime::kFixedStep);
            if (world.mediation->IsRewardedReady(MediationWorld::kUnit)) {
                // Showing uses the video up and closing hides the overlay, so the next round
                // starts with a fresh load.
                world.mediation->ShowRewarded(MediationWorld::kUnit, "p");
                world.Tap("Close");
            }
        }
        return world.events;
    };
    const Events first = outcomes(7);
    EXPECT_EQ(outcomes(7), first);
    auto count = [&first](const std::string& event) {
        return std::count(first.begin(), first.end(), event);
    };
    // Without these checks, a run that gave the same outcome every time would also count as
    // repeatable.
    EXPECT_GT(count("Loaded"), 0);
    EXPECT_GT(count("LoadFailed 204"), 0);
    EXPECT_GT(count("LoadFailed -1"), 0);
}

TEST(LocalMediation, CountdownRunsOnUnscaledTimeAndTheRewardComesBeforeHidden) {
    MediationWorld world(Settings(1.0f, 5.0f));
    world.Load();
    world.mediation->ShowRewarded(MediationWorld::kUnit, "continue");
    // The overlay exists only once a video was shown, and the calls below dereference it.
    ASSERT_NE(world.mediation->Overlay(), nullptr);
    EXPECT_TRUE(world.Overlay().Object().ActiveInHierarchy());
    EXPECT_EQ(world.Countdown(), "Reward in 5");

    world.runtime.SetTimeScale(0);
    world.Run(2.5f);
    // The label rounds up: 2.5 s left reads 3, and after 2.4 s more the last 0.1 s reads 1, never
    // 0.
    EXPECT_EQ(world.Countdown(), "Reward in 3");
    EXPECT_NEAR(world.Overlay().Remaining(), 2.5f, 0.01f);
    world.Run(2.4f);
    EXPECT_EQ(world.Countdown(), "Reward in 1");
    // At 4.9 of 5 s no reward has come yet. The extra parentheses keep the macro from splitting
    // the braced list at its commas.
    EXPECT_EQ(world.events, (Events{"Loaded", "Displayed continue", "Revenue"}));

    world.Run(0.2f);
    EXPECT_EQ(world.Countdown(), RewardedVideoOverlay::kEarnedText);
    EXPECT_EQ(world.events.back(), "Reward");
    world.Run(3.0f);
    EXPECT_EQ(std::count(world.events.begin(), world.events.end(), "Reward"), 1)
        << "the reward is paid once per video";
    EXPECT_TRUE(world.Overlay().Object().ActiveInHierarchy()) << "it stays until closed";

    world.Tap("Close");
    EXPECT_EQ(world.events,
              (Events{"Loaded", "Displayed continue", "Revenue", "Reward", "Hidden"}));
    EXPECT_FALSE(world.Overlay().Object().ActiveInHierarchy());
    EXPECT_FALSE(world.mediation->IsRewardedReady(MediationWorld::kUnit));
}

TEST(LocalMediation, ClosingBeforeTheEndHidesWithoutReward) {
    MediationWorld world(Settings(1.0f, 5.0f));
    world.Load();
    world.mediation->ShowRewarded(MediationWorld::kUnit, "p");
    world.Run(1.0f);
    world.Tap("Video");
    world.Tap("Close");
    // Longer than the 4 s that were left, so a countdown still running behind the hidden overlay
    // would pay its reward here.
    world.Run(10.0f);
    EXPECT_EQ(world.events, (Events{"Loaded", "Displayed p", "Revenue", "Clicked", "Hidden"}));

    // The overlay is kept and plays the next video from its full length.
    world.Load();
    world.mediation->ShowRewarded(MediationWorld::kUnit, "p");
    EXPECT_EQ(world.Countdown(), "Reward in 5");
    EXPECT_TRUE(world.Overlay().Object().ActiveInHierarchy());
}

TEST(LocalMediation, ShowWithoutAReadyVideoFailsToDisplay) {
    MediationWorld world(Settings());
    world.mediation->ShowRewarded(MediationWorld::kUnit, "p");
    world.mediation->LoadRewarded(MediationWorld::kUnit);
    // The load was asked for but no frame has run since, so the unit is still not ready.
    world.mediation->ShowRewarded(MediationWorld::kUnit, "p");
    EXPECT_EQ(world.events, (Events{"DisplayFailed -2", "DisplayFailed -2"}));
    // A refused show does not even create the overlay.
    EXPECT_EQ(world.mediation->Overlay(), nullptr);
}

}  // namespace
}  // namespace engine
