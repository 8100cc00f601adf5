// The gameplay state on the booted game: a level played by taps at screen points, through the
// input panel, the level's camera and the pick, won into the win pop-up and the next level; a
// loss, a continue paid by a video, and restarts.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/RewardedVideoOverlay.h"
#include "engine/core/Platform.h"
#include "engine/core/Scene.h"
#include "engine/render/WorldRenderer.h"
#include "engine/tracks/PathFollower.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/core/LevelParameters.h"
#include "game/economy/CurrencyRepository.h"
#include "game/economy/ICurrencyService.h"
#include "game/flow/GameplayState.h"
#include "game/flow/MenuState.h"
#include "game/flow/WinState.h"
#include "game/services/IHapticHandler.h"
#include "game/services/ISoundHandler.h"
#include "game/trains/AddWaitingPathObj.h"
#include "game/trains/TrainEngine.h"
#include "game/trains/TrainHandler.h"
#include "game/trains/WaitingPathController.h"
#include "game/ui/GameplayView.h"
#include "game/ui/LosePopUp.h"
#include "game/ui/MessagePopUp.h"
#include "game/ui/SettingsPopUp.h"
#include "game/ui/WinPopUp.h"
#include "game/world/EntryPoint.h"
#include "game/world/Map.h"
#include "tests/engine/audio/LogCapture.h"
#include "tests/support/PlayedGame.h"
#include "tests/support/TempFolder.h"

namespace game {
namespace {

using GameplayStateTest = PlayedGame;

// Plays the whole way from taps to the next level: the win opens its pop-up, moves the level
// number on and pays coins, and only then does Next build the new level.
TEST_F(GameplayStateTest, LevelOneIsWonByTapsOnTheScreenAndNextPlaysLevelTwo) {
    Play(1);
    const int coins = Coins();
    ASSERT_TRUE(TapTrainsUntil([&] { return View<WinPopUp>().IsOpen(); }, 120));
    EXPECT_TRUE(InState<WinState>());
    // The number is already 2 while the win pop-up shows, before Next is pressed; Next plays the
    // level that the number names.
    EXPECT_EQ(LevelParameters::LevelNumber(), 2);
    EXPECT_GT(Coins(), coins);

    View<WinPopUp>().OnNext();
    Run(1);
    EXPECT_TRUE(InState<GameplayState>());
    // The state alone would not tell a replay of level 1 from level 2, so the map that was built
    // is checked by name.
    EXPECT_EQ(Entry().Map()->TemplateName, "Level2");
}

TEST_F(GameplayStateTest, EveryPressShowsAClickEffectOverTheScreensForAMoment) {
    Play(1);
    engine::SceneObject& effects =
        *runtime.GetScene().FindObject("GameBootstrapper")->Find("UIRoot/ClickEffects");
    // Starting from no children makes the single child counted below the effect of this press.
    ASSERT_TRUE(effects.Children().empty());
    runtime.Pointer({engine::PointerEvent::Kind::Down, {540, 960}});
    runtime.Pointer({engine::PointerEvent::Kind::Up, {540, 960}});
    Run(0.1f);
    EXPECT_EQ(effects.Children().size(), 1u);
    // The effect is there 0.1 s after the press and has to be gone a second later, or effects
    // would pile up with every tap.
    Run(1);
    EXPECT_TRUE(effects.Children().empty());
}

TEST_F(GameplayStateTest, ATapOnEmptyGroundStartsNothing) {
    Play(1);
    // Waits for a train that could be started, so that nothing moving afterwards is due to the
    // missed tap and not to an empty track.
    ASSERT_TRUE(RunUntil([&] { return ReadyTrain() != nullptr; }, 10));
    TapAt({1000, 1000, 0});
    Run(0.5f);
    EXPECT_EQ(Handler().CountTrains(), 0);
}

// A finger need not land on the train: a tap picks the nearest train within 48 dp of it (144 px
// of the 1080 px wide screen), whichever is nearer when two are, and nothing farther.
class PickRadiusTest : public PlayedGame {
protected:
    // Projects a train through the scene's camera into screen pixels, so offsets can be added in
    // the unit the taps use. Call it with a level playing, since it needs that level's camera.
    engine::Vec2 ScreenOf(const TrainEngine& train) {
        return engine::WorldRenderer::CameraOf(runtime.GetScene(), device.ScreenSize())
            ->WorldToScreen(train.GetTransform().Position());
    }
    // Sends the press and the release at one point, which makes a tap and no drag, then runs 0.1 s
    // for the game to act on it.
    void TapScreen(engine::Vec2 point) {
        runtime.Pointer({engine::PointerEvent::Kind::Down, point});
        runtime.Pointer({engine::PointerEvent::Kind::Up, point});
        Run(0.1f);
    }
};

TEST_F(PickRadiusTest, ATapBesideATrainStartsItAndOneTooFarPicksNothing) {
    // The offsets below are in pixels and fit this width only: 48 dp are 144 px, so 3 px make 1
    // dp, and 180 px and 120 px are 60 dp and 40 dp.
    ASSERT_EQ(device.ScreenSize().x, 1080);
    Play(1);
    ASSERT_TRUE(RunUntil([&] { return ReadyTrain() != nullptr; }, 10));
    // Held by reference, so both taps are aimed at the same train.
    TrainEngine& first = *ReadyTrain();
    // Across the track, away from the main line.
    TapScreen(ScreenOf(first) + engine::Vec2{180, 0});
    // The miss has to come first: once the train is started, a tap that picks nothing could no
    // longer be told from one that does.
    EXPECT_FALSE(first.Follower()->Follow()) << "60 dp from its centre picks nothing";
    EXPECT_EQ(Handler().CountTrains(), 0);
    TapScreen(ScreenOf(first) + engine::Vec2{120, 0});
    EXPECT_TRUE(first.Follower()->Follow()) << "40 dp beside it starts it";
}

TEST_F(PickRadiusTest, ATapBetweenTwoTrainsPicksTheNearerOne) {
    Play(3);
    std::vector<TrainEngine*> ready;
    ASSERT_TRUE(RunUntil(
        [&] {
            // The condition runs again and again until it holds, so the list is emptied each time;
            // otherwise one train seen twice would count as two.
            ready.clear();
            for (TrainEngine* train : Handler().ActiveEngines()) {
                if (train->CanBeInteracted() && !train->Follower()->Follow()) {
                    ready.push_back(train);
                }
            }
            return ready.size() == 2;
        },
        10));
    const engine::Vec2 a = ScreenOf(*ready[0]);
    const engine::Vec2 b = ScreenOf(*ready[1]);
    // With the trains less than 288 px apart, a tap at 0.6 of the way from a to b lands less than
    // 0.4 x 288, about 115 px, from b, which is inside its 144 px.
    ASSERT_LT((b - a).Length(), 2 * 144) << "both trains within reach of a point between them";
    TapScreen(a + (b - a) * 0.6f);
    EXPECT_TRUE(ready[1]->Follower()->Follow()) << "the nearer of the two starts";
    EXPECT_FALSE(ready[0]->Follower()->Follow());
}

TEST_F(GameplayStateTest, AGameplayViewHiddenAndShownAgainInMidLevelStillTakesTaps) {
    Play(1);
    ASSERT_TRUE(RunUntil([&] { return ReadyTrain() != nullptr; }, 10));
    View<GameplayView>().Hide();
    Run(0.1f);
    View<GameplayView>().Show();
    Run(0.1f);
    // Looked up after the view is back, and asserted, because the tap needs a train that is still
    // waiting at that moment.
    TrainEngine* train = ReadyTrain();
    ASSERT_NE(train, nullptr);
    TapAt(train->GetTransform().Position());
    EXPECT_TRUE(train->Follower()->Follow()) << "the tap after the view came back started it";
}

// Restarts in the middle of a move, when a train's motion could be carried over into the new
// level. The counter, the positions and a full play-through each check for that in their own way.
TEST_F(GameplayStateTest, ARestartWhileTrainsRollBuildsTheLevelAfreshWithNoTrainStillMoving) {
    Play(1);
    ASSERT_TRUE(RunUntil([&] { return ReadyTrain() != nullptr; }, 10));
    TapAt(ReadyTrain()->GetTransform().Position());
    Run(0.5f);
    ASSERT_EQ(Handler().CountTrains(), 1);
    // One train moves out of the three level 1 allows at once; after the restart the same text has
    // to read "0/3".
    EXPECT_EQ(TrucksText(), "1/3") << "the top bar counts the moving trucks";

    // Entering the state that is already active is what restarts the level.
    Machine().Enter<GameplayState>();
    Run(3);
    EXPECT_TRUE(InState<GameplayState>());
    EXPECT_EQ(Handler().CountTrains(), 0);
    EXPECT_EQ(TrucksText(), "0/3");
    // A train back from its pool still rolling would stand on the one at the ready node.
    const std::vector<TrainEngine*>& trains = Handler().ActiveEngines();
    for (std::size_t i = 0; i < trains.size(); ++i) {
        // Starting at i + 1 takes each pair once and never a train with itself: three trains give
        // 0-1, 0-2 and 1-2.
        for (std::size_t j = i + 1; j < trains.size(); ++j) {
            const engine::Vec3 gap =
                trains[i]->GetTransform().Position() - trains[j]->GetTransform().Position();
            EXPECT_GT(gap.Length(), 1.0f) << "trains " << i << " and " << j;
        }
    }
    // Playing on to a win finds what the checks above would miss, such as a train that can no
    // longer be started.
    ASSERT_TRUE(TapTrainsUntil([&] { return View<WinPopUp>().IsOpen(); }, 120))
        << "the level plays to its end after the restart";
}

TEST_F(GameplayStateTest, ALossStopsTheLevelUnderTheLosePopUpAndAWatchedVideoContinuesIt) {
    Play(1);
    ASSERT_TRUE(RunUntil([&] { return ReadyTrain() != nullptr; }, 10));
    TapAt(ReadyTrain()->GetTransform().Position());
    Run(0.5f);
    // The tapped train is expected at the front of the list, and the next line stops the test if
    // the one found there is not moving. The pointer is kept to follow the same train through the
    // loss and the continue.
    TrainEngine* rolling = Handler().ActiveEngines().front();
    ASSERT_TRUE(rolling->Follower()->Follow());

    Lose();
    EXPECT_TRUE(View<LosePopUp>().IsOpen());
    EXPECT_TRUE(InState<GameplayState>()) << "the level stays on screen behind the pop-up";
    // The loss halts a train that was under way, not just new starts.
    EXPECT_FALSE(rolling->Follower()->Follow());

    // Closed early: no reward, the offer stays.
    Run(kPopUpAppears);
    Click(*View<LosePopUp>().Object().Find("Panel/Continue")->GetComponent<engine::Button>());
    // Leaving the video after 1 s earns nothing: the pop-up stays open and the train stays halted.
    WatchVideo(1);
    Run(0.5f);
    EXPECT_TRUE(View<LosePopUp>().IsOpen());
    EXPECT_FALSE(rolling->Follower()->Follow());

    // Watched to its end: the level goes on.
    Run(2);
    // The 2 s run before this click let another video load after the one closed early.
    Click(*View<LosePopUp>().Object().Find("Panel/Continue")->GetComponent<engine::Button>());
    WatchVideo(6);
    Run(0.1f);
    EXPECT_FALSE(View<LosePopUp>().IsOpen());
    // The pop-up has to be gone within 0.1 s, but the train is given another second, so the test
    // does not depend on it rolling at once.
    Run(1);
    EXPECT_TRUE(rolling->Follower()->Follow()) << "the started trains move again";
}

// The fifth place is offered by a labelled button with a video sign; a tap on the level, even on
// the place's own sign, starts no video.
TEST_F(GameplayStateTest, TheOfferedWaitingPlaceIsBoughtOnlyByItsButtonAndAVideoWatchedToItsEnd) {
    Play(3);
    auto* place = runtime.GetScene().FindObjectOfType<AddWaitingPathObj>();
    ASSERT_NE(place, nullptr) << "level 3 offers the fifth place";
    WaitingPathController& waiting = *Entry().Map()->WaitingPathController;
    // The starting number, against which the closed and the watched video are measured.
    ASSERT_EQ(waiting.PlaceCount(), WaitingPathController::kBasePlaces);
    engine::SceneObject& offer =
        *View<GameplayView>().Object().Find("SafeArea/Boosters/ExtraPlace");
    engine::Button& button = *offer.GetComponent<engine::Button>();
    ASSERT_TRUE(offer.ActiveInHierarchy());
    EXPECT_EQ(offer.Find("Title")->GetComponent<engine::TextLabel>()->Text(), "+1 PLACE");
    EXPECT_EQ(offer.Find("Sign/Play")->GetComponent<engine::TextLabel>()->Text(), "▶");
    // The rectangle is read right after this, so the layout is worked out first for the present
    // viewport.
    runtime.Ui().Layout(runtime.Ui().Viewport());
    const engine::RectF size = offer.GetComponent<engine::RectTransform>()->Rect();
    // Taking the smaller side holds both width and height to the limit: 1080 px over 360 dp is 3
    // px to a dp, and 48 of them make 144 px.
    EXPECT_GE(std::min(size.w, size.h), 144) << "48 dp of a 360 dp wide screen";
    Run(2);  // the first video loads

    // By now a video is loaded, so none appearing means the tap did not ask for one, not that
    // there was none to show.
    TapAt(place->GetTransform().Position());
    Run(1);
    EXPECT_FALSE(VideoShown()) << "a tap on the level starts no video";

    PressOnScreen(button);
    WatchVideo(1);
    Run(0.5f);
    // Both the number of places and the offer stay as they were, so the player can try again.
    EXPECT_EQ(waiting.PlaceCount(), WaitingPathController::kBasePlaces) << "closed early";
    EXPECT_TRUE(offer.ActiveInHierarchy()) << "still offered";

    Run(2);
    PressOnScreen(button);
    WatchVideo(6);
    Run(0.5f);
    EXPECT_EQ(waiting.PlaceCount(), WaitingPathController::kBasePlaces + 1);
    EXPECT_FALSE(offer.ActiveInHierarchy()) << "bought: no longer offered";
    // Four base places and the bought one make five, with no train waiting yet, so the screen's
    // counter has to follow the purchase.
    EXPECT_EQ(View<GameplayView>()
                  .Object()
                  .Find("SafeArea/WaitingTrack/Count")
                  ->GetComponent<engine::TextLabel>()
                  ->Text(),
              "0/5");
}

TEST_F(GameplayStateTest, TheVipButtonArmsTheBoosterAndTheNextTapOnATrainMakesItVipAndStartsIt) {
    Play(3);
    ASSERT_TRUE(RunUntil([&] { return ReadyTrain() != nullptr; }, 10));
    Click(*View<GameplayView>().BonusVip.Button);
    EXPECT_TRUE(View<MessagePopUp>().IsOpen()) << "the booster tells how it is used";

    // The button only arms the booster; the train is chosen by the tap that follows, which is why
    // one had to be ready.
    TrainEngine* train = ReadyTrain();
    TapAt(train->GetTransform().Position());
    // The bonus is checked straight after the tap, while the start is given 0.5 s to show.
    EXPECT_EQ(train->BonusType(), BonusType::Vip);
    Run(0.5f);
    EXPECT_TRUE(train->Follower()->Follow()) << "the same tap starts it";
    EXPECT_FALSE(View<MessagePopUp>().IsOpen());
}

TEST_F(GameplayStateTest, TheSettingsPopUpsSwitchesTurnSoundAndVibrationOffAndOnWhereTheyShow) {
    Play(1);
    Click(*View<GameplayView>()
               .Object()
               .Find("SafeArea/TopBar/Settings")
               ->GetComponent<engine::Button>());
    ASSERT_TRUE(View<SettingsPopUp>().IsOpen());
    Run(kPopUpAppears);
    // Sound and vibration go through the same steps, each pairing its switch in the pop-up with
    // the setting it controls.
    struct Case {
        const char* path;
        ISettings* settings;
    };
    const Case cases[] = {
        {"Panel/Sound", HandlerContainer::Container().Get<ISoundHandler>()},
        {"Panel/Vibration", HandlerContainer::Container().Get<IHapticHandler>()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        engine::SceneObject& toggle = *View<SettingsPopUp>().Object().Find(c.path);
        // Told apart by colour, by word and by where the knob stands.
        const auto word = [&] {
            // Finds the label anew at each call, so it gives the word shown now and not the one
            // from before a click.
            return toggle.Find("Switch/Knob/State")->GetComponent<engine::TextLabel>()->Text();
        };
        const auto knobAt = [&] {
            // The knob's place is its anchor, a fraction of the parent's width: 0 is the left end
            // and 1 the right.
            return toggle.Find("Switch/Knob")->GetComponent<engine::RectTransform>()->AnchorMin().x;
        };
        // No starting state is assumed. If the setting is on, the word goes ON, OFF, ON and the
        // knob 1, 0, 1; if it is off, the other way round.
        const bool before = c.settings->IsActive();
        EXPECT_EQ(word(), before ? "ON" : "OFF");
        EXPECT_EQ(knobAt(), before ? 1 : 0);
        // The colour is only compared with itself, so the switch can be restyled without touching
        // the test.
        const engine::Color shown = toggle.GetComponent<engine::Image>()->GetColor();
        Click(*toggle.GetComponent<engine::Button>());
        EXPECT_NE(c.settings->IsActive(), before);
        EXPECT_NE(toggle.GetComponent<engine::Image>()->GetColor(), shown);
        EXPECT_EQ(word(), before ? "OFF" : "ON");
        EXPECT_EQ(knobAt(), before ? 0 : 1);
        // The second click shows that the switch works both ways and puts the setting back as it
        // was found.
        Click(*toggle.GetComponent<engine::Button>());
        EXPECT_EQ(c.settings->IsActive(), before);
        EXPECT_EQ(toggle.GetComponent<engine::Image>()->GetColor(), shown);
        EXPECT_EQ(word(), before ? "ON" : "OFF");
    }
}

// The shipped assets without level 4's configuration.
class MissingLevelTest : private tests::TempFolder, public BootedGame {
protected:
    // The folder is the first base, so it exists when its path is copied into and the game boots
    // from the copy; bases end in reverse order, so it also outlives the game.
    MissingLevelTest()
        : tests::TempFolder("missing-level"), BootedGame(CopyWithoutLevel4(Path())) {}

    // Static, because it runs while the fixture's bases are still being built and may use no
    // member of the fixture.
    static std::filesystem::path CopyWithoutLevel4(const std::filesystem::path& folder) {
        const std::filesystem::path assets = folder / "assets";
        std::filesystem::copy(RAILBOX_ASSETS_DIR, assets, std::filesystem::copy_options::recursive);
        // The file name must stay the one level 4 is read from: std::filesystem::remove returns
        // false, without throwing, when there is nothing at the path.
        std::filesystem::remove(assets / "Levels/Configs/Level4.json");
        return assets;
    }
};

TEST_F(MissingLevelTest,
       ALevelThatCannotBeBuiltIsToldAndLeavesThePlayerInTheMenuWithNothingChanged) {
    engine::LogCapture log;
    LevelParameters::SetLevelNumber(4);  // no such level in these assets
    // Long enough for the loading bar, about 3.9 s, to end and try level 4.
    Run(5);
    std::vector<std::string> errors;
    for (const engine::LogCapture::Line& line : log.Lines()) {
        if (line.level == engine::LogLevel::Error) {
            errors.push_back(line.text);
        }
    }
    EXPECT_EQ(errors, std::vector<std::string>{Machine().GetState<GameplayState>().Refusal()})
        << "the refusal is logged once, by the state that refuses the level";
    EXPECT_TRUE(InState<MenuState>());
    // The refusal names the file that is missing, while the player is told only that the level
    // cannot be played.
    EXPECT_NE(Machine().GetState<GameplayState>().Refusal().find("Levels/Configs/Level4.json"),
              std::string::npos);
    EXPECT_TRUE(View<MessagePopUp>().IsOpen());
    EXPECT_EQ(View<MessagePopUp>().Object().GetComponentInChildren<engine::TextLabel>(true)->Text(),
              "Level 4 cannot be played");
    // The player's place in the game stays at level 4, as the test name promises.
    EXPECT_EQ(LevelParameters::LevelNumber(), 4);
}

}  // namespace
}  // namespace game
