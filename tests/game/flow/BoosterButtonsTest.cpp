// The two boosters used from the gameplay screen's buttons on the booted game: paid from stock
// and, at zero stock, by a rewarded video watched to its end; the add-max-trucks booster's three
// uses a level; both locked below their unlock levels. Level 5, where both are unlocked, is a
// copy of the fixture's level 3.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/core/ConstantValues.h"
#include "game/core/EventBus.h"
#include "game/core/LevelParameters.h"
#include "game/core/events/BusterEvents.h"
#include "game/flow/GameplayState.h"
#include "game/play/AddCountMaxTrainsBuster.h"
#include "game/play/Buster.h"
#include "game/play/IBusterService.h"
#include "game/play/VipTrainBuster.h"
#include "game/ui/MessagePopUp.h"
#include "tests/support/AssetsCopy.h"
#include "tests/support/Level3Fixture.h"
#include "tests/support/PlayedGame.h"

namespace game {
namespace {

constexpr int kBothUnlocked = 5;
constexpr const char* kAddMaxStockKey = "currency_amount_buster_add_max_trains";
constexpr const char* kVipStockKey = "currency_amount_buster_vip_train";
// Long enough for the next video to load after the last one ended.
constexpr float kVideoLoad = 2;
constexpr float kWatchedToTheEnd = 6;
constexpr float kClosedEarly = 1;

struct LevelFiveAssets : AssetsCopy {
    LevelFiveAssets() {
        ::tests::UseLevel3Fixture(Root());
        CopyLevel(3, kBothUnlocked);
    }
};

class BoosterButtons : private LevelFiveAssets, public PlayedGame {
protected:
    BoosterButtons() : PlayedGame(Root()) {}

    BusterData& AddMax() { return View<GameplayView>().BonusAddCount; }
    BusterData& Vip() { return View<GameplayView>().BonusVip; }
    template <class TBuster>
    Buster& Booster() {
        Buster* buster = nullptr;
        EXPECT_TRUE(
            ServiceContainer::Container().Get<IBusterService>()->TryGetBuster<TBuster>(buster));
        return *buster;
    }
    // The stock the booster and its button know, changed as the debug panel changes it.
    template <class TBuster>
    void SetStock(int count) {
        Buster& buster = Booster<TBuster>();
        buster.AddBusters(count - buster.TotalCount());
    }
    void Press(BusterData& group) {
        Click(*group.Button);
        Run(0.1f);
    }
    static bool Shows(engine::SceneObject* look) { return look && look->ActiveSelf(); }
};

TEST_F(BoosterButtons, AddMaxRaisesTheMovingLimitFromStockAndAtZeroStockByAWatchedVideo) {
    Play(kBothUnlocked);
    SetStock<AddCountMaxTrainsBuster>(1);
    const int limit = Handler().MaxCountTrains();
    const auto moving = [&](int max) { return "0/" + std::to_string(max); };
    ASSERT_EQ(TrucksText(), moving(limit));

    Press(AddMax());
    EXPECT_EQ(Handler().MaxCountTrains(), limit + ConstantValues::AddMaxCount);
    EXPECT_EQ(TrucksText(), moving(limit + ConstantValues::AddMaxCount));
    EXPECT_EQ(preferences.GetInt(kAddMaxStockKey, -1), 0);
    EXPECT_TRUE(Shows(AddMax().AdsGO)) << "none left: offered for a video";
    EXPECT_FALSE(Shows(AddMax().CountGO)) << "and no empty count badge";
    EXPECT_FALSE(VideoShown()) << "stock paid";

    Run(kVideoLoad);
    Press(AddMax());
    WatchVideo(kClosedEarly);
    Run(0.1f);
    EXPECT_EQ(Handler().MaxCountTrains(), limit + ConstantValues::AddMaxCount) << "closed early";

    Run(kVideoLoad);
    Press(AddMax());
    WatchVideo(kWatchedToTheEnd);
    Run(0.1f);
    EXPECT_EQ(Handler().MaxCountTrains(), limit + 2 * ConstantValues::AddMaxCount);
    EXPECT_EQ(TrucksText(), moving(limit + 2 * ConstantValues::AddMaxCount));
    EXPECT_EQ(preferences.GetInt(kAddMaxStockKey, -1), 0) << "the video paid, not the stock";
    EXPECT_TRUE(Shows(AddMax().AdsGO));
}

// The button's caption and the effect it raises name the number the limit rises by.
TEST_F(BoosterButtons, TheAddMaxCaptionsNameWhatThePressAdds) {
    Play(kBothUnlocked);
    SetStock<AddCountMaxTrainsBuster>(1);
    const std::string caption =
        AddMax().Button->Object().Find("Title")->GetComponent<engine::TextLabel>()->Text();
    const int limit = Handler().MaxCountTrains();
    Press(AddMax());
    const std::string rise = "+" + std::to_string(Handler().MaxCountTrains() - limit) + " ";
    EXPECT_EQ(caption.rfind(rise, 0), 0u) << caption;
    engine::SceneObject* effect = View<GameplayView>().Object().Find("MaxCapacityEffect");
    ASSERT_NE(effect, nullptr);
    const std::string said = effect->Find("Text")->GetComponent<engine::TextLabel>()->Text();
    EXPECT_EQ(said.rfind(rise, 0), 0u) << said;
    for (const std::string& text : {caption, said}) {
        EXPECT_NE(text.find("TRAINS"), std::string::npos) << text;
    }
}

// From the first frame of play a booster shows the look of its level or none: at level 1 both
// are locked, and no frame shows either one unlocked.
TEST_F(BoosterButtons, NoFrameShowsABoosterInALookItsLevelDoesNotGiveIt) {
    LevelParameters::SetLevelNumber(1);
    ASSERT_TRUE(RunUntil([&] { return InState<GameplayState>(); }, 10));
    int framesLocked = 0;
    for (int frame = 0; frame < 60; ++frame) {
        for (BusterData* booster : {&Vip(), &AddMax()}) {
            if (booster->Button->Object().ActiveInHierarchy()) {
                EXPECT_FALSE(Shows(booster->ActivateGO)) << "frame " << frame;
                framesLocked += Shows(booster->LockGO);
            }
        }
        Run(engine::FrameTime::kFixedStep);
    }
    EXPECT_GT(framesLocked, 0) << "they do show, locked";
}

TEST_F(BoosterButtons, AddMaxIsRefusedPastItsUsesInALevelAndAllowedAgainAfterARestart) {
    Play(kBothUnlocked);
    SetStock<AddCountMaxTrainsBuster>(5);
    const int limit = Handler().MaxCountTrains();
    for (int use = 0; use < ConstantValues::PerLevelUsageLimit; ++use) {
        Press(AddMax());
    }
    const int raised = limit + ConstantValues::PerLevelUsageLimit * ConstantValues::AddMaxCount;
    ASSERT_EQ(Handler().MaxCountTrains(), raised);
    ASSERT_EQ(preferences.GetInt(kAddMaxStockKey, -1), 2);

    Press(AddMax());
    EXPECT_EQ(Handler().MaxCountTrains(), raised);
    EXPECT_EQ(preferences.GetInt(kAddMaxStockKey, -1), 2) << "a refused use takes no stock";
    EXPECT_EQ(AddMax().TextCount->Text(), "2");

    Click(*View<GameplayView>()
               .Object()
               .Find("SafeArea/TopBar/Restart")
               ->GetComponent<engine::Button>());
    Run(1);
    ASSERT_EQ(Handler().MaxCountTrains(), limit) << "a new level starts at its own limit";
    Press(AddMax());
    EXPECT_EQ(Handler().MaxCountTrains(), limit + ConstantValues::AddMaxCount);
    EXPECT_EQ(preferences.GetInt(kAddMaxStockKey, -1), 1);
}

// A restart clears the level and builds it again 0.2 s later; a press in between has no level
// to raise, and the next one starts at its own limit, so it must cost nothing.
TEST_F(BoosterButtons, AnAddMaxPressWhileTheLevelLoadsCostsNothing) {
    Play(kBothUnlocked);
    const int limit = Handler().MaxCountTrains();
    const int stock = Booster<AddCountMaxTrainsBuster>().TotalCount();
    Click(*View<GameplayView>()
               .Object()
               .Find("SafeArea/TopBar/Restart")
               ->GetComponent<engine::Button>());
    Press(AddMax());
    Run(1);
    EXPECT_EQ(Handler().MaxCountTrains(), limit);
    EXPECT_EQ(Booster<AddCountMaxTrainsBuster>().TotalCount(), stock);
    EXPECT_EQ(AddMax().TextCount->Text(), std::to_string(stock));
    EXPECT_FALSE(preferences.HasKey(kAddMaxStockKey)) << "nothing was taken from the stock";

    Press(AddMax());
    EXPECT_EQ(Handler().MaxCountTrains(), limit + ConstantValues::AddMaxCount)
        << "the built level takes it";
}

// Arming pays: a VIP booster armed and then dropped by a restart keeps its unit spent. The
// restart publishes its apply event, which closes the VIP message, and the reloaded level has
// nothing armed.
TEST_F(BoosterButtons, AVipArmedThenDroppedByARestartStaysSpent) {
    Play(3);
    SetStock<VipTrainBuster>(3);
    int applied = 0;
    ServiceContainer::Container().Get<IEventBus>()->Subscribe<BusterVipApplyEvent>(
        [&](const BusterVipApplyEvent&) { ++applied; });
    IBusterService& busters = *ServiceContainer::Container().Get<IBusterService>();

    Press(Vip());
    ASSERT_EQ(busters.ActiveBuster(), &Booster<VipTrainBuster>());
    ASSERT_EQ(preferences.GetInt(kVipStockKey, -1), 2);
    ASSERT_TRUE(View<MessagePopUp>().IsOpen());

    Click(*View<GameplayView>()
               .Object()
               .Find("SafeArea/TopBar/Restart")
               ->GetComponent<engine::Button>());
    Run(1);
    ASSERT_TRUE(InState<GameplayState>());
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(busters.ActiveBuster(), nullptr);
    EXPECT_FALSE(View<MessagePopUp>().IsOpen());
    EXPECT_EQ(preferences.GetInt(kVipStockKey, -1), 2) << "the unit paid for the arming";
    EXPECT_EQ(Vip().TextCount->Text(), "2");
}

TEST_F(BoosterButtons, VipAtZeroStockIsArmedOnlyByAVideoWatchedToItsEnd) {
    Play(3);
    SetStock<VipTrainBuster>(0);
    ASSERT_TRUE(Shows(Vip().AdsGO));
    Run(kVideoLoad);

    Press(Vip());
    WatchVideo(kClosedEarly);
    Run(0.1f);
    EXPECT_EQ(ServiceContainer::Container().Get<IBusterService>()->ActiveBuster(), nullptr);
    EXPECT_FALSE(View<MessagePopUp>().IsOpen());

    Run(kVideoLoad);
    Press(Vip());
    WatchVideo(kWatchedToTheEnd);
    Run(0.1f);
    EXPECT_EQ(ServiceContainer::Container().Get<IBusterService>()->ActiveBuster(),
              &Booster<VipTrainBuster>());
    EXPECT_TRUE(View<MessagePopUp>().IsOpen());

    ASSERT_TRUE(RunUntil([&] { return ReadyTrain() != nullptr; }, 10));
    TrainEngine* train = ReadyTrain();
    TapAt(train->GetTransform().Position());
    EXPECT_EQ(train->BonusType(), BonusType::Vip);
    EXPECT_EQ(preferences.GetInt(kVipStockKey, -1), 0) << "the video paid, not the stock";
}

// A locked booster's button shows the level that unlocks it, and a press does nothing at all.
TEST_F(BoosterButtons, ABoosterBelowItsUnlockLevelShowsItAndItsPressDoesNothing) {
    struct Case {
        int level;
        bool vipLocked;
    };
    Play(1);
    for (const Case c : {Case{1, true}, Case{2, true}, Case{3, false}}) {
        SCOPED_TRACE(c.level);
        LevelParameters::SetLevelNumber(c.level);
        Machine().Enter<GameplayState>();
        Run(kVideoLoad);
        const int limit = Handler().MaxCountTrains();
        EXPECT_TRUE(Shows(AddMax().LockGO));
        EXPECT_EQ(AddMax().TextLockText->Text(),
                  "Level " + std::to_string(ConstantValues::LevelUnlockBusterAddMax));
        EXPECT_EQ(Shows(Vip().LockGO), c.vipLocked);
        Press(AddMax());
        if (c.vipLocked) {
            EXPECT_EQ(Vip().TextLockText->Text(),
                      "Level " + std::to_string(ConstantValues::LevelUnlockBusterVip));
            Press(Vip());
            EXPECT_FALSE(View<MessagePopUp>().IsOpen());
        }
        EXPECT_EQ(Handler().MaxCountTrains(), limit);
        EXPECT_FALSE(VideoShown());
        EXPECT_FALSE(preferences.HasKey(kAddMaxStockKey));
        EXPECT_FALSE(preferences.HasKey(kVipStockKey));
    }
}

}  // namespace
}  // namespace game
