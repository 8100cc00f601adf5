// The win and lose pop-ups: their texts, their buttons, and a continue paid by one rewarded video.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/SdlRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/core/FreshRegistries.h"
#include "game/core/ServiceContainer.h"
#include "game/services/IAdsService.h"
#include "game/ui/LosePopUp.h"
#include "game/ui/SettingsPopUp.h"
#include "game/ui/WinPopUp.h"
#include "tests/support/GameFixture.h"
#include "tests/support/PressButton.h"
#include "tools/harness/RecordingSound.h"

namespace game {
namespace {

// A pop-up's buttons answer once it has appeared.
constexpr float kAppeared = PopUpView::kDefaultInputGuard + 0.1f;

// Rewarded videos whose answers the test gives, one pending request at a time.
class ScriptedAds final : public IAdsService {
public:
    void Initialize(const AdInitialData&) override {}
    // Keeps the callback instead of running it, so the test decides when the video ends and how. A
    // further request would overwrite the one still pending, while the placements list keeps a
    // record of both.
    void ShowRewarded(const std::string& placement, std::function<void(bool)> callback) override {
        placements.push_back(placement);
        pending = std::move(callback);
    }
    void ShowInterstitial(const std::string&, std::function<void()>) override {}
    void ShowBanner() override {}
    void HideBanner() override {}
    void ShowMediationDebugger() override {}
    bool IsNoAds() const override { return false; }

    // Needs a request to be pending, as calling an empty std::function throws. The callback is
    // moved out and the slot cleared before the call, so a new request made from inside the
    // callback is kept rather than wiped afterwards.
    void Answer(bool rewarded) {
        auto callback = std::move(pending);
        pending = nullptr;
        callback(rewarded);
    }

    std::vector<std::string> placements;
    std::function<void(bool)> pending;
};

class PopUps : public GameFixture {
protected:
    // The container is given the addresses of the fixture's own members, and each test fetches its
    // view after this has run. The test can then read back through ads and sound what the pop-ups
    // asked of those services.
    PopUps() {
        ServiceContainer::Container().Register<IAdsService>(&ads);
        ServiceContainer::Container().Register<ISoundService>(&sound);
    }

    static engine::SceneObject& At(BaseView& view, const char* path) {
        engine::SceneObject* object = view.Object().Find(path);
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }
    static void Click(BaseView& view, const char* path) {
        tests::PressButton(*At(view, path).GetComponent<engine::Button>());
    }
    static std::string Text(BaseView& view, const char* path) {
        return At(view, path).GetComponent<engine::TextLabel>()->Text();
    }

    FreshRegistries registries;
    ScriptedAds ads;
    RecordingSound sound;
};

TEST_F(PopUps, TheWinPopUpShowsTheLevelAndItsCoinsAndItsNextButtonRunsOnNext) {
    WinPopUp& view = views.GetView<WinPopUp>(true);
    int next = 0;
    view.Show(12, 40);
    view.OnNext = [&] { ++next; };
    Run(kAppeared);
    EXPECT_TRUE(view.IsOpen());
    EXPECT_EQ(Text(view, "Panel/Title"), "LEVEL 12 COMPLETED!");
    EXPECT_EQ(Text(view, "Panel/Coins/Count"), "x40");
    Click(view, "Panel/Next");
    EXPECT_EQ(next, 1);
    // One press should give exactly one click sound, counted by the recording service registered
    // in the constructor.
    EXPECT_EQ(sound.Count(SoundType::Click), 1) << "its buttons are scale buttons";
}

TEST_F(PopUps, TheLosePopUpRestartsOrContinuesOnlyForAWatchedVideo) {
    LosePopUp& view = views.GetView<LosePopUp>(true);
    int continued = 0;
    int restarted = 0;
    view.Show(
        7, [&] { ++continued; }, [&] { ++restarted; });
    Run(kAppeared);
    EXPECT_EQ(Text(view, "Panel/Title"), "LEVEL 7 FAILED!");

    Click(view, "Panel/Continue");
    // This asserts rather than expects, because the Answer that follows has nothing to call unless
    // the press made a request.
    ASSERT_EQ(ads.placements, (std::vector<std::string>{"continue_reward_placement"}));
    ads.Answer(false);
    EXPECT_EQ(continued, 0);
    EXPECT_TRUE(view.IsOpen()) << "a video not watched leaves the offer open";

    // The first answer used up its callback, so this press has to make a new request. It also
    // shows that a refused video does not leave the button blocked.
    Click(view, "Panel/Continue");
    ads.Answer(true);
    EXPECT_EQ(continued, 1);
    EXPECT_TRUE(view.IsOpen()) << "the gameplay state hides it, not the pop-up";

    // The pop-up is still open after the paid continue, so its restart button can be pressed in
    // the same showing.
    Click(view, "Panel/Restart");
    EXPECT_EQ(restarted, 1);
}

TEST_F(PopUps, PressesWhileTheContinueVideoIsOnItsWayAskForNoSecondVideo) {
    LosePopUp& view = views.GetView<LosePopUp>(true);
    int continued = 0;
    // The restart callback is null on purpose: the press on Restart at the end of the test has to
    // get by without one.
    view.Show(
        3, [&] { ++continued; }, nullptr);
    Run(kAppeared);
    Click(view, "Panel/Continue");
    Click(view, "Panel/Continue");
    // The recorded placements are counted, since the pending slot looks the same after one request
    // or two. The wait lasts from the press until the answer arrives.
    EXPECT_EQ(ads.placements.size(), 1u);
    EXPECT_TRUE(view.IsWaitingForVideo());
    ads.Answer(true);
    EXPECT_EQ(continued, 1);
    EXPECT_FALSE(view.IsWaitingForVideo());
    Click(view, "Panel/Restart");
}

// Each pop-up drawn after its scale-in, its panel seen beside the middle of the screen; the
// pictures are kept for people to look at.
TEST_F(PopUps, EachPopUpIsDrawnWithItsPanelInTheMiddle) {
    std::string error;
    auto renderer = engine::SdlRenderer::CreateOffscreen(1080, 1920, {}, &error);
    ASSERT_TRUE(renderer) << error;
    // Draws one open pop-up and returns a single pixel of it. The order matters: half a second for
    // the scale-in, then a black clear, the drawing, the saved picture and the pixel, and only
    // then the hide. The last 0.1 s runs after the hide and before the next pop-up is shown.
    const auto drawn = [&](BaseView& view, const char* file) {
        Run(0.5f);
        renderer->Clear(engine::Color::Black());
        runtime.Ui().Draw(*renderer);
        const std::filesystem::path path = std::filesystem::path(RAILBOX_ARTEFACT_DIR) / file;
        std::filesystem::create_directories(path.parent_path());
        EXPECT_TRUE(renderer->SavePng(path, &error)) << error;
        // On the 1080 by 1920 target the centre is (540, 960), so this point lies 390 pixels to
        // one side of it and 40 off its row.
        const engine::SdlRenderer::Pixel middle =
            renderer->ReadPixel(150, 1000).value_or(engine::SdlRenderer::Pixel{});
        view.Hide();
        Run(0.1f);
        return middle;
    };
    // The panels are "#F4F1E8".
    WinPopUp& win = views.GetView<WinPopUp>(true);
    win.Show(4, 30);
    // Only the red channel is compared. The frame was cleared to black, so a panel that was not
    // drawn there would leave 0 instead of 0xF4.
    EXPECT_EQ(drawn(win, "WinPopUp.png").R, 0xF4);
    LosePopUp& lose = views.GetView<LosePopUp>(true);
    lose.Show(4, nullptr, nullptr);
    EXPECT_EQ(drawn(lose, "LosePopUp.png").R, 0xF4);
    SettingsPopUp& settings = views.GetView<SettingsPopUp>(true);
    settings.Show(nullptr, nullptr);
    EXPECT_EQ(drawn(settings, "SettingsPopUp.png").R, 0xF4);
}

}  // namespace
}  // namespace game
