// The ads service over the local mediation, on the virtual clock: one answer per request, the
// reward only after the video played to its end, the reload delays, and the keys kept out of
// the log.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../../engine/audio/LogCapture.h"
#include "ServicesTestSupport.h"
#include "engine/ads/LocalMediation.h"
#include "engine/ads/RewardedVideoOverlay.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ConstantKeys.h"
#include "game/services/AdsService.h"
#include "tests/support/GameFixture.h"

namespace game {
namespace {

// Drives an AdsService over a LocalMediation whose load time, video length and failure rates each
// test chooses, with the runtime stepped by hand instead of waiting. Start gives the mediation to
// the service and keeps a raw pointer to it, through which the tests read readiness, the overlay
// and the mediation's events. Requests go in through ShowRewarded, Answers gathers what comes
// back, and TapClose ends a video with pointer events on its Close button. Each test calls Start
// first, because ads and mediation are null until then.
constexpr const char* kSdkKey = "sdk-key-7f3a";
constexpr const char* kRewardedKey = "rewarded-unit-91c2";
constexpr float kFrame = engine::FrameTime::kFixedStep;

engine::LocalMediationSettings Provider(float loadDelay = 1.0f) {
    engine::LocalMediationSettings settings;
    settings.LoadDelay = loadDelay;
    settings.VideoLength = 5.0f;
    return settings;
}

// What one request was answered, and how often.
struct Answers {
    std::vector<bool> given;
    // The callback holds a pointer to this object, so the Answers must stay alive and in place for
    // as long as the service may still call it.
    std::function<void(bool)> Callback() {
        return [this](bool rewarded) { given.push_back(rewarded); };
    }
};

class AdsServiceTest : public GameFixture {
protected:
    SceneRoutineRunner runner{runtime.GetScene().CreateObject("Bootstrapper")};
    std::unique_ptr<AdsService> ads;
    engine::LocalMediation* mediation = nullptr;

    // The service goes first, while the runner and the base fixture's scene and uiRoot, which it
    // and its mediation were built on, still exist.
    ~AdsServiceTest() override { ads.reset(); }

    void Start(engine::LocalMediationSettings settings = Provider(),
               std::string rewardedKey = kRewardedKey) {
        auto local = std::make_unique<engine::LocalMediation>(settings, uiRoot);
        // Taken before the move below empties local. The pointer must not be used once the service
        // is gone, until Start sets it again.
        mediation = local.get();
        ads = std::make_unique<AdsService>(runner, std::move(local));
        ads->Initialize(AdInitialData{kSdkKey, "interstitial-unit", std::move(rewardedKey), 0});
    }
    bool Ready() const { return mediation->IsRewardedReady(kRewardedKey); }
    void RunUntilReady() {
        // The limit makes a load that does not finish fail here instead of looping forever. The
        // ASSERT leaves just this helper; the calling test goes on after a failure.
        ASSERT_TRUE(
            VirtualClock::RunUntil([this] { runtime.Step(); }, [this] { return Ready(); }, 10.0f));
    }
    // Needs a video on screen: Overlay() of the mediation is null after a failed show, and it is
    // dereferenced here unchecked.
    engine::RewardedVideoOverlay& Overlay() const { return *mediation->Overlay(); }
    void TapClose() {
        // The layout is brought up to date first, since the tap is aimed at the middle of the
        // button's rectangle: x 900 and width 100 would give a tap at x 950.
        runtime.Ui().Layout({0, 0, 1080, 1920});
        const engine::RectF rect =
            Overlay().Object().Find("Close")->GetComponent<engine::RectTransform>()->Rect();
        const engine::Vec2 middle{rect.x + rect.w / 2, rect.y + rect.h / 2};
        runtime.Pointer({engine::PointerEvent::Kind::Down, middle});
        runtime.Pointer({engine::PointerEvent::Kind::Up, middle});
    }
};

TEST_F(AdsServiceTest, WithNoVideoReadyTheAnswerIsFalseBeforeShowRewardedReturns) {
    Start();
    Answers answers;
    ads->ShowRewarded(ConstantKeys::ContinueRewardPlacement, answers.Callback());
    EXPECT_EQ(answers.given, std::vector<bool>{false});
    // A request without a callback has to be survived too. The ten seconds that follow are far
    // longer than the 1 s load, so a late second answer would show as well.
    ads->ShowRewarded(ConstantKeys::ContinueRewardPlacement, nullptr);
    Run(10.0f);
    EXPECT_EQ(answers.given, std::vector<bool>{false});
    EXPECT_TRUE(Ready()) << "a refused request does not stop the first load";
}

TEST_F(AdsServiceTest, WithoutARewardedKeyNoVideoIsEverLoaded) {
    Start(Provider(), "");
    Run(30.0f);
    EXPECT_FALSE(mediation->IsRewardedReady(""));
    // Zero tells a load that was not attempted from one that was tried and failed, which would
    // have been counted.
    EXPECT_EQ(ads->FailedLoads(), 0);
    Answers answers;
    ads->ShowRewarded(ConstantKeys::ContinueRewardPlacement, answers.Callback());
    EXPECT_EQ(answers.given, std::vector<bool>{false});
}

TEST_F(AdsServiceTest, InitializeStartsTheMediationWithTheDeviceIdAndLoadsAVideo) {
    Start(Provider(1.5f));
    EXPECT_EQ(mediation->UserId(), device.DeviceUniqueIdentifier());
    EXPECT_TRUE(mediation->CreativeDebuggerEnabled());
    Run(1.5f);
    EXPECT_FALSE(Ready()) << "the load begins once the mediation has reported its start";
    // Two frames cover the mediation's start: the video is ready by 1.5 s plus 2/60 s.
    Run(2 * kFrame);
    EXPECT_TRUE(Ready());
}

TEST_F(AdsServiceTest, TheRewardIsEarnedOnlyByWatchingToTheEnd) {
    struct Case {
        const char* name;
        float watched;
        bool rewarded;
    };
    // The video lasts 5 s, so 5.1 s is just past its end and 4.5 s is short of it.
    const Case cases[] = {
        {"closed after the countdown", 5.1f, true},
        {"closed after the countdown, paused game", 5.1f, true},
        {"closed early", 4.5f, false},
        {"closed at once", 0.0f, false},
    };
    Start();
    for (const Case& c : cases) {
        // The case's name is also its switch: "paused" in it sets the time scale to 0, so
        // rewording a name can change what is tested. The countdown must still reach its end at
        // that scale.
        runtime.SetTimeScale(std::string(c.name).find("paused") != std::string::npos ? 0 : 1);
        RunUntilReady();
        std::vector<std::string> placements;
        mediation->OnRewardedDisplayed.Subscribe(
            [&placements](const engine::AdInfo& info) { placements.push_back(info.Placement); });
        Answers answers;
        ads->ShowRewarded(ConstantKeys::BonusVipTruckRewardPlacement, answers.Callback());
        Run(c.watched);
        EXPECT_TRUE(answers.given.empty()) << c.name << ": no answer while the video is on screen";
        TapClose();
        Run(1.0f);
        EXPECT_EQ(answers.given, std::vector<bool>{c.rewarded}) << c.name;
        EXPECT_EQ(placements, std::vector<std::string>{ConstantKeys::BonusVipTruckRewardPlacement})
            << c.name;
        // The subscriber refers to placements, which ends with this pass of the loop, so it must
        // be dropped before the next video is shown.
        mediation->OnRewardedDisplayed.Clear();
        runtime.SetTimeScale(1);
    }
}

TEST_F(AdsServiceTest, AVideoThatFailsToShowAnswersFalseAndTheNextOneLoads) {
    engine::LocalMediationSettings settings = Provider();
    // A rate of 1 makes each show fail, so the answer arrives inside ShowRewarded and no overlay
    // is left.
    settings.ShowFailureRate = 1;
    Start(settings);
    RunUntilReady();
    Answers answers;
    ads->ShowRewarded(ConstantKeys::AddBufferRewardPlacement, answers.Callback());
    EXPECT_EQ(answers.given, std::vector<bool>{false});
    EXPECT_EQ(mediation->Overlay(), nullptr);
    RunUntilReady();
}

TEST_F(AdsServiceTest, ARequestWhileAVideoIsOnScreenIsAnsweredFalseAndTheFirstKeepsItsVideo) {
    Start();
    RunUntilReady();
    Answers first;
    Answers second;
    ads->ShowRewarded(ConstantKeys::ContinueRewardPlacement, first.Callback());
    Run(1.0f);
    ads->ShowRewarded(ConstantKeys::BonusAddCountRewardPlacement, second.Callback());
    EXPECT_EQ(second.given, std::vector<bool>{false}) << "answered at once";
    EXPECT_TRUE(first.given.empty());
    // With the second before the refused request this makes 5.5 s, past the 5 s video, so closing
    // it now earns the reward.
    Run(4.5f);
    TapClose();
    Run(10.0f);
    EXPECT_EQ(first.given, std::vector<bool>{true}) << "the video watched pays its own request";
    EXPECT_EQ(second.given, std::vector<bool>{false});
}

TEST_F(AdsServiceTest, EveryRequestIsAnsweredOnceAlsoWhenItAsksAgainFromItsAnswer) {
    Start();
    RunUntilReady();
    Answers inner;
    std::vector<bool> outer;
    // The answer asks again before it records: a service that replaced the running callback
    // would have destroyed what it still reads (the sanitizer build sees it).
    ads->ShowRewarded(ConstantKeys::ContinueRewardPlacement, [&](bool rewarded) {
        // outer is still empty during the first answer, so the nested request is made once. A
        // repeated call of this callback would show as a second entry in outer.
        if (outer.empty()) {
            ads->ShowRewarded(ConstantKeys::ContinueRewardPlacement, inner.Callback());
        }
        outer.push_back(rewarded);
    });
    Run(5.1f);
    TapClose();
    EXPECT_EQ(outer, std::vector<bool>{true});
    EXPECT_EQ(inner.given, std::vector<bool>{false}) << "the next video is not loaded yet";
    RunUntilReady();
    Answers third;
    ads->ShowRewarded(ConstantKeys::ContinueRewardPlacement, third.Callback());
    // Closed before a single frame has run, so this request earns nothing, and the two answered
    // earlier must not be called again.
    TapClose();
    Run(1.0f);
    EXPECT_EQ(outer, std::vector<bool>{true});
    EXPECT_EQ(inner.given, std::vector<bool>{false});
    EXPECT_EQ(third.given, std::vector<bool>{false});
}

TEST_F(AdsServiceTest, SevenFailedLoadsWaitTwoToSixtyFourGameSecondsBeforeTheReloads) {
    engine::LocalMediationSettings settings = Provider(0);
    settings.LoadFailureRate = 1;
    Start(settings);
    std::vector<double> failures;
    mediation->OnRewardedLoadFailed.Subscribe([&](const std::string&, const engine::AdError&) {
        failures.push_back(runtime.Time().time);
    });
    // The waits add up to 190 s. The spare second covers the start and the one-frame loads, about
    // 0.12 s for seven reloads, and is far too short for a ninth failure after another 64 s.
    Run(2.0f + 4 + 8 + 16 + 32 + 64 + 64 + 1.0f);
    ASSERT_EQ(failures.size(), 8u);
    // Each reload's own load takes one frame before it fails.
    const double waits[] = {2, 4, 8, 16, 32, 64, 64};
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_NEAR(failures[i + 1] - failures[i], waits[i] + kFrame, 1e-3) << "reload " << i + 1;
    }
    // The first load and its seven reloads.
    EXPECT_EQ(ads->FailedLoads(), 8);
}

TEST_F(AdsServiceTest, TheReloadDelayRunsOnGameTimeSoAPausedGameHoldsIt) {
    engine::LocalMediationSettings settings = Provider(0);
    settings.LoadFailureRate = 1;
    Start(settings);
    Run(3 * kFrame);
    ASSERT_EQ(ads->FailedLoads(), 1);
    runtime.SetTimeScale(0);
    Run(30.0f);
    EXPECT_EQ(ads->FailedLoads(), 1);
    runtime.SetTimeScale(0.5f);
    // At half speed 3.9 s is 1.95 s of game time, just short of the first 2 s delay; the next 0.2
    // s brings it to 2.05 s and the reload fails.
    Run(3.9f);
    EXPECT_EQ(ads->FailedLoads(), 1);
    Run(0.2f);
    EXPECT_EQ(ads->FailedLoads(), 2);
}

TEST_F(AdsServiceTest, ShowInterstitialNeverCallsBack) {
    Start();
    RunUntilReady();
    int calls = 0;
    ads->ShowInterstitial("interstitial", [&calls] { ++calls; });
    ads->ShowBanner();
    ads->HideBanner();
    ads->ShowMediationDebugger();
    Run(10.0f);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(Ready()) << "the rewarded video is left alone";
}

TEST_F(AdsServiceTest, IsNoAdsHoldsOnlyForAStoredOne) {
    Start();
    // The unset case has to come first, because a number stored in one pass stays in preferences
    // for the next. The 2 shows that just 1 counts, not any non-zero number.
    const std::pair<std::optional<int>, bool> cases[] = {
        {std::nullopt, false}, {0, false}, {1, true}, {2, false}};
    for (const auto& [stored, noAds] : cases) {
        if (stored) {
            preferences.SetInt(ConstantKeys::NoAdsKey, *stored);
        }
        EXPECT_EQ(ads->IsNoAds(), noAds) << (stored ? *stored : -1);
    }
}

TEST_F(AdsServiceTest, TheKeysNeverReachTheLog) {
    engine::LogCapture log;
    engine::LocalMediationSettings settings = Provider(0);
    settings.LoadFailureRate = 1;
    Start(settings);
    // Long enough for three failures, at about 0, 2 and 6 s, so the messages of failed loads are
    // in the log too.
    Run(10.0f);
    // Ends the first service while the log is still being captured, so its shutdown is covered.
    // The second Start then adds the lines of a load that succeeds and a video that is shown.
    ads.reset();
    Start();
    RunUntilReady();
    Answers answers;
    ads->ShowRewarded(ConstantKeys::ContinueRewardPlacement, answers.Callback());
    TapClose();
    for (const engine::LogCapture::Line& line : log.Lines()) {
        EXPECT_EQ(line.text.find(kSdkKey), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(kRewardedKey), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(device.DeviceUniqueIdentifier()), std::string::npos) << line.text;
    }
}

}  // namespace
}  // namespace game
