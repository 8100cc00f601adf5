// The win and lose pop-ups: their texts, their buttons, and a continue paid by one rewarded video.
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/frame/ServiceContainer.h"
#include "game/services/IAdsService.h"
#include "game/ui/LosePopUp.h"
#include "game/ui/WinPopUp.h"
#include "tests/harness/RecordingSound.h"
#include "tests/support/GameFixture.h"

namespace game {
namespace {

// Rewarded videos whose answers the test gives, one pending request at a time.
class ScriptedAds final : public IAdsService {
public:
    void Initialize(const AdInitialData&) override {}
    void ShowRewarded(const std::string& placement, std::function<void(bool)> callback) override {
        placements.push_back(placement);
        pending = std::move(callback);
    }
    void ShowInterstitial(const std::string&, std::function<void()>) override {}
    void ShowBanner() override {}
    void HideBanner() override {}
    void ShowMediationDebugger() override {}
    bool IsNoAds() const override { return false; }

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
    PopUps() {
        ServiceContainer::Container().Reset();
        ServiceContainer::Container().Register<IAdsService>(&ads);
        ServiceContainer::Container().Register<ISoundService>(&sound);
    }
    ~PopUps() override { ServiceContainer::Container().Reset(); }

    static engine::SceneObject& At(BaseView& view, const char* path) {
        engine::SceneObject* object = view.Object().Find(path);
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }
    static void Click(BaseView& view, const char* path) {
        auto& button = *At(view, path).GetComponent<engine::Button>();
        const engine::PointerEvent event{};
        button.HandlePointerDown(event);
        button.HandlePointerUp(event);
        button.HandlePointerClick(event);
    }
    static std::string Text(BaseView& view, const char* path) {
        return At(view, path).GetComponent<engine::TextLabel>()->Text();
    }

    ScriptedAds ads;
    RecordingSound sound;
};

TEST_F(PopUps, TheWinPopUpShowsTheLevelAndItsCoinsAndItsNextButtonRunsOnNext) {
    WinPopUp& view = views.GetView<WinPopUp>(true);
    int next = 0;
    view.Show(12, 40);
    view.OnNext = [&] { ++next; };
    Run(0.3f);
    EXPECT_TRUE(view.IsOpen());
    EXPECT_EQ(Text(view, "Panel/Title"), "LEVEL 12 COMPLETED!");
    EXPECT_EQ(Text(view, "Panel/Coins/Count"), "x40");
    Click(view, "Panel/Next");
    EXPECT_EQ(next, 1);
    EXPECT_EQ(sound.Count(SoundType::Click), 1) << "its buttons are scale buttons";
}

TEST_F(PopUps, TheLosePopUpRestartsOrContinuesOnlyForAWatchedVideo) {
    LosePopUp& view = views.GetView<LosePopUp>(true);
    int continued = 0;
    int restarted = 0;
    view.Show(
        7, [&] { ++continued; }, [&] { ++restarted; });
    Run(0.3f);
    EXPECT_EQ(Text(view, "Panel/Title"), "LEVEL 7 FAILED!");

    Click(view, "Panel/Continue");
    ASSERT_EQ(ads.placements, (std::vector<std::string>{"continue_reward_placement"}));
    ads.Answer(false);
    EXPECT_EQ(continued, 0);
    EXPECT_TRUE(view.IsOpen()) << "a video not watched leaves the offer open";

    Click(view, "Panel/Continue");
    ads.Answer(true);
    EXPECT_EQ(continued, 1);
    EXPECT_TRUE(view.IsOpen()) << "the gameplay state hides it, not the pop-up";

    Click(view, "Panel/Restart");
    EXPECT_EQ(restarted, 1);
}

TEST_F(PopUps, PressesWhileTheContinueVideoIsOnItsWayAskForNoSecondVideo) {
    LosePopUp& view = views.GetView<LosePopUp>(true);
    int continued = 0;
    view.Show(
        3, [&] { ++continued; }, nullptr);
    Click(view, "Panel/Continue");
    Click(view, "Panel/Continue");
    EXPECT_EQ(ads.placements.size(), 1u);
    EXPECT_TRUE(view.IsWaitingForVideo());
    ads.Answer(true);
    EXPECT_EQ(continued, 1);
    EXPECT_FALSE(view.IsWaitingForVideo());
    Click(view, "Panel/Restart");
}

}  // namespace
}  // namespace game
