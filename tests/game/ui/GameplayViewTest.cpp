// The gameplay screen and the message pop-up: counter, booster looks, subscriptions on showing
// again, the vignette's fades, the message's auto-hide, the coin panel, and a rendered frame.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/TemplateBuilder.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/core/ConstMessages.h"
#include "game/core/EventBus.h"
#include "game/core/FreshRegistries.h"
#include "game/core/LevelParameters.h"
#include "game/core/ServiceContainer.h"
#include "game/economy/CurrencyRepository.h"
#include "game/economy/CurrencyService.h"
#include "game/ui/GameplayView.h"
#include "game/ui/InputPanel.h"
#include "game/ui/MessagePopUp.h"
#include "game/ui/WinPopUp.h"
#include "tests/support/GameFixture.h"
#include "tests/support/PressButton.h"

namespace game {
namespace {

// Runs the gameplay screen, the message pop-up and the coin panels on their real templates and
// checks what a player would see. The fixture puts its event bus and currency service into the
// container before a view is built. Tests then publish booster events on that bus, press points or
// buttons, and let time run so that fades and delays can be caught midway. ShowGameplay gives the
// usual starting state, with both boosters unlocked and one of each in stock. The last tests read
// back pixels of a drawn frame and build damaged copies of the gameplay template.
class Gameplay : public GameFixture {
protected:
    Gameplay() {
        ServiceContainer::Container().Register<IEventBus>(&bus);
        ServiceContainer::Container().Register<ICurrencyService>(&currency);
    }

    // Reports the path when nothing is found, so a renamed object can be told from the log.
    static engine::SceneObject& At(BaseView& view, const char* path) {
        engine::SceneObject* object = view.Object().Find(path);
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }
    // The rectangle dates from the last layout, so lay the screen out before calling this.
    static engine::RectF RectOf(engine::SceneObject& object) {
        return object.GetComponent<engine::RectTransform>()->Rect();
    }
    static engine::TextLabel& Label(BaseView& view, const char* path) {
        return *At(view, path).GetComponent<engine::TextLabel>();
    }
    static void Click(engine::Button& button) { tests::PressButton(button); }
    GameplayView& ShowGameplay(std::function<void()> vip = nullptr,
                               std::function<void()> addCount = nullptr) {
        // Safe to call again within a test: Show replaces the earlier subscriptions and actions,
        // and it also fades out a vignette left on.
        GameplayView& view = views.GetView<GameplayView>(true);
        view.Show(bus, nullptr, nullptr, std::move(vip), std::move(addCount));
        // As a built level tells them.
        view.BonusVip.UpdateText(1, false);
        view.BonusAddCount.UpdateText(1, false);
        return view;
    }
    engine::Image& Vignette(GameplayView& view) {
        return *At(view, "Vignette").GetComponent<engine::Image>();
    }

    // Members are destroyed in reverse order, so the registries outlive the bus and the currency
    // service declared below them.
    FreshRegistries registries;
    EventBus bus;
    CurrencyService currency;
};

TEST_F(Gameplay, TheCounterTurnsRedAtOrAboveTheLimit) {
    GameplayView& view = views.GetView<GameplayView>(true);
    engine::TextLabel& counter = Label(view, "SafeArea/TopBar/Trucks");
    // Read before the first update, because the counter's own colour is replaced as soon as the
    // limit is reached.
    const engine::Color authored = counter.GetColor();
    struct Case {
        int count, maxCount;
        const char* text;
        bool red;
    };
    // The order counts: 2/3 comes right after a red 3/3, so it also proves that the authored
    // colour returns.
    for (const Case& c : {Case{3, 3, "3/3", true}, Case{2, 3, "2/3", false},
                          Case{4, 3, "4/3", true}, Case{0, 5, "0/5", false}}) {
        view.UpdateCountTrains(c.count, c.maxCount);
        EXPECT_EQ(counter.Text(), c.text);
        EXPECT_EQ(counter.GetColor(), c.red ? GameplayView::kCounterAtLimitColor : authored)
            << c.text;
    }
}

TEST_F(Gameplay, OnlyPressesOutsideTheButtonsReachTheInputPanel) {
    int vip = 0;
    GameplayView& view = ShowGameplay([&] { ++vip; });
    ASSERT_NE(view.Input, nullptr);
    std::vector<engine::Vec2> taps;
    // Records each press that gets through to the panel, with its position.
    view.Input->ONPointerDown = [&](engine::Vec2 at) { taps.push_back(at); };
    const auto press = [&](engine::Vec2 at) {
        runtime.Pointer({engine::PointerEvent::Kind::Down, at});
        runtime.Pointer({engine::PointerEvent::Kind::Up, at});
    };
    press({324, 1750});  // the VIP booster
    press({89, 85});     // settings
    press({1000, 85});   // the coins on the top bar
    EXPECT_TRUE(taps.empty());
    // The booster was pressed once and answered once, so the panel stayed silent because the
    // button took the press, not because the press missed.
    EXPECT_EQ(vip, 1);
    // The middle of the screen, where no button lies; the panel must pass on the very point
    // pressed.
    press({540, 960});
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0], (engine::Vec2{540, 960}));
}

TEST_F(Gameplay, TheBoosterGroupTakesOneOfItsThreeLooks) {
    GameplayView& view = views.GetView<GameplayView>(true);
    BusterData& vip = view.BonusVip;
    struct Case {
        int value;
        bool isLocked;
        bool lock, normal, ad, badge;
        const char* count;
    };
    // Zero and below give the ad offer, a positive value gives the count badge, and the lock wins
    // over both. The rows share one booster, so the "2" in the locked row is left over from the
    // row before it.
    for (const Case& c : {Case{0, false, false, true, true, false, ""},
                          Case{-1, false, false, true, true, false, ""},
                          Case{2, false, false, true, false, true, "2"},
                          Case{5, true, true, false, false, false, "2"}}) {
        vip.UpdateText(c.value, c.isLocked);
        EXPECT_EQ(vip.LockGO->ActiveSelf(), c.lock) << c.value << c.isLocked;
        EXPECT_EQ(vip.ActivateGO->ActiveSelf(), c.normal) << c.value << c.isLocked;
        EXPECT_EQ(vip.AdsGO->ActiveSelf(), c.ad) << c.value << c.isLocked;
        EXPECT_EQ(vip.CountGO->ActiveSelf(), c.badge) << "no empty badge: " << c.value;
        EXPECT_EQ(vip.TextCount->Text(), c.count) << "a locked look leaves the count as it was";
    }
    // For a locked booster the value is the level that unlocks it, not a count: the 5 of the last
    // row becomes "Level 5".
    EXPECT_EQ(vip.TextLockText->Text(), "Level 5");
}

// The ad offer and the count lie on their button, so neither reads as part of the next one.
TEST_F(Gameplay, EachBoostersBadgesLieWithinItsButton) {
    GameplayView& view = ShowGameplay();
    for (BusterData* booster : {&view.BonusVip, &view.BonusAddCount}) {
        // A stock of zero shows the ad offer but hides the count, so the count is switched on by
        // hand to measure both badges in one layout.
        booster->UpdateText(0, false);
        booster->CountGO->SetActive(true);
        // Comes after the objects are switched on, so that the rectangles read below include them.
        runtime.Ui().Layout({0, 0, 1080, 1920});
        const engine::RectF button = RectOf(booster->Button->Object());
        for (engine::SceneObject* badge : {booster->AdsGO, booster->CountGO}) {
            const engine::RectF rect = RectOf(*badge);
            SCOPED_TRACE(badge->Name());
            // All four edges are compared; touching the button's edge is still inside.
            EXPECT_GE(rect.x, button.x);
            EXPECT_GE(rect.y, button.y);
            EXPECT_LE(rect.x + rect.w, button.x + button.w);
            EXPECT_LE(rect.y + rect.h, button.y + button.h);
        }
    }
}

TEST_F(Gameplay, ShowingTwiceKeepsOneSubscriptionEachAndOnlyTheNewestActions) {
    LevelParameters::SetLevelNumber(7);
    GameplayView& view = views.GetView<GameplayView>(true);
    int oldVip = 0, newVip = 0, newAdd = 0, oldSettings = 0, newSettings = 0;
    // The first showing passes counters of its own. Any that moves later means an old action was
    // kept beside the new one.
    view.Show(
        bus, [&] { ++oldSettings; }, nullptr, [&] { ++oldVip; }, nullptr);
    view.Show(
        bus, [&] { ++newSettings; }, nullptr, [&] { ++newVip; }, [&] { ++newAdd; });
    // Two showings must leave one subscriber for each event, or a single booster event would be
    // handled twice.
    EXPECT_EQ(bus.SubscriberCount<BusterVipActivateEvent>(), 1u);
    EXPECT_EQ(bus.SubscriberCount<BusterVipApplyEvent>(), 1u);
    EXPECT_EQ(bus.SubscriberCount<BusterAddMaxActivateEvent>(), 1u);

    Click(*view.BonusVip.Button);
    Click(*view.BonusAddCount.Button);
    Click(*At(view, "SafeArea/TopBar/Settings").GetComponent<engine::Button>());
    EXPECT_EQ(oldVip, 0);
    EXPECT_EQ(newVip, 1);
    EXPECT_EQ(newAdd, 1);
    EXPECT_EQ(oldSettings, 0);
    EXPECT_EQ(newSettings, 1);
    EXPECT_EQ(Label(view, "SafeArea/TopBar/Level").Text(), "Level 7");
}

TEST_F(Gameplay, ArmingAndApplyingWithinHalfASecondEndsWithTheVignetteHidden) {
    GameplayView& view = ShowGameplay();
    engine::Image& vignette = Vignette(view);
    bus.Publish(BusterVipActivateEvent("pick"));
    EXPECT_TRUE(vignette.Object().ActiveSelf());
    // Halfway through a fade of half a second. The bounds of 0.3 and 0.7 leave room for the frame
    // the run ends on.
    Run(0.25f);
    const float halfway = vignette.GetColor().a;
    EXPECT_GT(halfway, 0.3f);
    EXPECT_LT(halfway, 0.7f);
    // Starts the fade-out while the fade-in is still under way.
    bus.Publish(BusterVipApplyEvent{});
    // Now 0.55 seconds after arming and 0.3 after applying: the fade-in's time is over, and the
    // fade-out still has about 0.2 seconds to go.
    Run(0.3f);
    EXPECT_TRUE(vignette.Object().ActiveSelf()) << "the fade-out started later is still running";
    // 0.6 seconds after applying, past the end of the fade-out, so the image is switched off as
    // well as clear.
    Run(0.3f);
    EXPECT_FALSE(vignette.Object().ActiveSelf());
    EXPECT_EQ(vignette.GetColor().a, 0);
}

TEST_F(Gameplay, TheVignetteFadesOnScaledTimeAndAShowForANewLevelFadesItOut) {
    GameplayView& view = ShowGameplay();
    engine::Image& vignette = Vignette(view);
    runtime.SetTimeScale(0.5f);
    bus.Publish(BusterVipActivateEvent("pick"));
    Run(0.6f);
    EXPECT_LT(vignette.GetColor().a, 1) << "0.6 real seconds are only 0.3 game seconds";
    // 1.1 real seconds in all make 0.55 game seconds, just past the half second that the fade
    // takes.
    Run(0.5f);
    EXPECT_EQ(vignette.GetColor().a, 1);
    // Back to normal speed, so that 0.6 seconds are enough for the fade-out below.
    runtime.SetTimeScale(1);
    // No apply event is published: showing the screen again has to clear the vignette by itself.
    ShowGameplay();
    Run(0.6f);
    EXPECT_FALSE(vignette.Object().ActiveSelf());
}

TEST_F(Gameplay, TheAddMaxBoosterSpawnsItsEffectUnderTheCanvas) {
    GameplayView& view = ShowGameplay();
    // The screen has children of its own, so the effect is found by the change in their number.
    const std::size_t before = view.Object().Children().size();
    bus.Publish(BusterAddMaxActivateEvent{});
    ASSERT_EQ(view.Object().Children().size(), before + 1);
    EXPECT_EQ(view.Object().Children().back()->Name(), "MaxCapacityEffect");
    Run(1.0f);
    EXPECT_EQ(view.Object().Children().size(), before) << "the effect ends itself";
}

TEST_F(Gameplay, ASecondArmingReplacesTheMessageAndRestoresItsAlpha) {
    MessagePopUp& popUp = views.GetView<MessagePopUp>(true);
    popUp.SetVipBusterMessage({});  // the booster's own words, as a template without its own
    engine::CanvasGroup& group = *At(popUp, "Panel").GetComponent<engine::CanvasGroup>();
    bus.Publish(BusterVipActivateEvent("first"));
    Run(0.3f);
    // Set by hand to stand for a panel caught half faded; the second message must bring it back to
    // 1.
    group.SetAlpha(0.4f);
    bus.Publish(BusterVipActivateEvent("second"));
    EXPECT_TRUE(popUp.IsOpen());
    EXPECT_EQ(Label(popUp, "Panel/Text").Text(), "second");
    EXPECT_EQ(group.Alpha(), 1);
    // Read before any time runs: the new message starts from scale 0 and not from where the first
    // had got to.
    EXPECT_EQ(popUp.ScaleTarget().LocalScale().x, 0) << "the scale-in plays again";
    // Longer than an auto-hiding message lasts, which is gone after 3.6 seconds in the auto-hide
    // test below.
    Run(3.8f);
    EXPECT_TRUE(popUp.IsOpen()) << "the booster's message does not hide by itself";
    bus.Publish(BusterVipApplyEvent{});
    EXPECT_FALSE(popUp.IsOpen());
}

// The booster's stored words speak of trucks and bottles; the screen shows trains and boxes.
TEST_F(Gameplay, TheVipMessageSpeaksOfTrainsAndBoxes) {
    // The pop-up has to exist before the event is published, or nobody would be there to show it.
    MessagePopUp& popUp = views.GetView<MessagePopUp>(true);
    bus.Publish(BusterVipActivateEvent(ConstMessages::ActivateVipBuster));
    const std::string shown = Label(popUp, "Panel/Text").Text();
    EXPECT_NE(shown.find("train"), std::string::npos) << shown;
    EXPECT_NE(shown.find("box"), std::string::npos) << shown;
    for (const char* word : {"truck", "bottle"}) {
        EXPECT_EQ(shown.find(word), std::string::npos) << shown;
    }
}

TEST_F(Gameplay, AnAutoHidingMessageFadesAfterItsDelayAndHideStopsTheFade) {
    MessagePopUp& popUp = views.GetView<MessagePopUp>(true);
    engine::CanvasGroup& group = *At(popUp, "Panel").GetComponent<engine::CanvasGroup>();
    popUp.Show("gone soon", true);
    // About the middle of the fade, which starts after the delay. The further 0.35 seconds, 3.6 in
    // all, take it past the end.
    Run(3.25f);
    EXPECT_TRUE(popUp.IsOpen());
    EXPECT_GT(group.Alpha(), 0.3f);
    EXPECT_LT(group.Alpha(), 0.7f);
    Run(0.35f);
    EXPECT_FALSE(popUp.IsOpen());
    EXPECT_EQ(group.Alpha(), 0);

    popUp.Show("stopped", true);
    Run(3.2f);
    // Makes sure that Hide below breaks into a running fade; otherwise the rest would prove
    // nothing.
    ASSERT_TRUE(popUp.IsFading());
    popUp.Hide();
    EXPECT_FALSE(popUp.IsFading());
    // Taken after Hide, so whatever alpha the fade had reached must still stand a second later.
    const float alpha = group.Alpha();
    Run(1.0f);
    EXPECT_FALSE(popUp.IsOpen());
    EXPECT_EQ(group.Alpha(), alpha) << "a stopped fade changes nothing more";
}

TEST_F(Gameplay, CoinPanelsShowTheStoredCountAndEachChangeAtOnce) {
    CurrencyRepository& coins = currency.Get(CurrencyType::hard_curr);
    // Adds the difference, which may be negative, to reach 25 from any stored amount: with 100 in
    // store it adds -75.
    coins.AddCurrency(25 - coins.CurrencyCount());
    GameplayView& view = views.GetView<GameplayView>(true);
    WinPopUp& win = views.GetView<WinPopUp>(true);
    EXPECT_EQ(Label(view, "SafeArea/TopBar/Coins/Count").Text(), "25");
    EXPECT_EQ(Label(win, "Panel/Wallet/Count").Text(), "25");
    // Checked without running the game in between, so both panels have to follow the change within
    // this call.
    coins.AddCurrency(15);
    EXPECT_EQ(Label(view, "SafeArea/TopBar/Coins/Count").Text(), "40");
    EXPECT_EQ(Label(win, "Panel/Wallet/Count").Text(), "40");
}

TEST_F(Gameplay, TheScreenRendersWithTheMapLeftVisible) {
    std::string error;
    auto renderer = engine::SdlRenderer::CreateOffscreen(1080, 1920, {}, &error);
    ASSERT_TRUE(renderer) << error;
    // Stands in for the map: the frame is cleared to this colour and only the interface is drawn
    // over it.
    const engine::Color map = engine::Color::Hex(0x4A7A3A);
    // Draws one frame, saves it as a picture and returns its middle pixel, which lies in the play
    // area. A green of 0x7A there means that nothing covers the map.
    const auto draw = [&](const char* name) {
        renderer->Clear(map);
        runtime.Ui().Draw(*renderer);
        const std::filesystem::path file = std::filesystem::path(RAILBOX_ARTEFACT_DIR) / name;
        std::filesystem::create_directories(file.parent_path());
        EXPECT_TRUE(renderer->SavePng(file, &error)) << error;
        return renderer->ReadPixel(540, 960).value_or(engine::SdlRenderer::Pixel{});
    };
    // Built before the booster event below, so that its message is part of the second picture.
    views.GetView<MessagePopUp>(true);
    GameplayView& view = ShowGameplay();
    // A counter at its limit, a booster with a count and a locked one put three different looks
    // into one picture.
    view.UpdateCountTrains(3, 3);
    view.BonusVip.UpdateText(2, false);
    view.BonusAddCount.UpdateText(5, true);
    EXPECT_EQ(draw("GameplayView.png").G, 0x7A) << "the play area lets the map show through";

    bus.Publish(BusterVipActivateEvent("Choose a VIP truck: collect bottles out of turn"));
    // Lets the half-second fade finish, so the vignette is measured at full strength.
    Run(0.6f);
    const engine::SdlRenderer::Pixel tinted = draw("GameplayViewVipArmed.png");
    EXPECT_NE(tinted.G, 0x7A) << "the vignette tints the map";
    EXPECT_GT(tinted.G, 0x30) << "and leaves it visible";
}

TEST_F(Gameplay, BadFieldsOfTheGameplayTemplateAreRefusedByName) {
    std::ifstream file(std::filesystem::path(RAILBOX_ASSETS_DIR) / "Views/GameplayView.json");
    // Parsed once and copied for each case, so no damage carries over.
    const engine::Json authored = engine::Json::parse(file);
    struct Case {
        // Gets the gameplay component and the coin panel of one and the same template; each case
        // changes one of them.
        std::function<void(engine::Json& view, engine::Json& coins)> damage;
        const char* named;
    };
    // The first two expect the booster's name before the field, as both boosters have fields of
    // the same names.
    const Case cases[] = {
        {[](engine::Json& view, engine::Json&) { view["bonusVip"].erase("button"); },
         "bonusVip.button"},
        {[](engine::Json& view, engine::Json&) { view["bonusAddCount"]["lockGo"] = "Vignette"; },
         "bonusAddCount.lockGo"},
        {[](engine::Json& view, engine::Json&) { view["countWagons"] = "Vignette"; },
         "countWagons"},
        {[](engine::Json& view, engine::Json&) { view.erase("maxCapacityImageTemplate"); },
         "maxCapacityImageTemplate"},
        {[](engine::Json&, engine::Json& coins) { coins["currencyType"] = "gold"; },
         "currencyType"},
        {[](engine::Json& view, engine::Json&) { view["waitingTrack"] = "Vignette"; },
         "waitingTrack"},
    };
    for (const Case& c : cases) {
        engine::Json broken = authored;
        engine::Json* view = nullptr;
        // Components are searched by type, so their order in the template does not matter; the
        // pointer leads into this case's copy.
        for (engine::Json& component : broken["components"]) {
            if (component["type"] == "GameplayView") {
                view = &component;
            }
        }
        ASSERT_NE(view, nullptr);
        // Follows fixed positions in the template, so moving its children breaks this path. The
        // type check after it stops the test before a wrong object is damaged.
        engine::Json& coins = broken["children"][1]["children"][1]["children"][4]["components"][2];
        ASSERT_EQ(coins["type"], "CurrencyPanel");
        c.damage(*view, coins);
        engine::TemplateBuilder builder(runtime.GetScene(), runtime.Components());
        std::string error;
        EXPECT_EQ(builder.Build(broken, &uiRoot, "Views/GameplayView", &error), nullptr);
        // The error must name the field, so that whoever edits the template knows where to look.
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace game
