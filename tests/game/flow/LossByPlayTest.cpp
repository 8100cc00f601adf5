// A level lost by play on the booted game: on level 1's map, five one-wagon blue trains meet
// feeders whose front boxes are red, so each one tapped parks on the waiting path and the fifth
// finds every place taken. The lose pop-up over the stopped level; a continue paid by a video
// watched to its end sends the waiting trains off as VIP trains on the continue's timeline; a
// video closed early or failing to show continues nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/flow/GameplayState.h"
#include "game/trains/TrainEngine.h"
#include "game/trains/WaitingPathController.h"
#include "game/ui/GameplayView.h"
#include "game/ui/LosePopUp.h"
#include "game/ui/WaitingTrackPanel.h"
#include "game/ui/WinPopUp.h"
#include "tests/support/AssetsCopy.h"
#include "tests/support/PlayedGame.h"

namespace game {
namespace {

constexpr int kLevel = 1;
constexpr int kOverflowingTrains = WaitingPathController::kBasePlaces + 1;
constexpr float kVideoLoad = 2;
constexpr float kWatchedToTheEnd = 6;
constexpr float kClosedEarly = 1;
// One frame's slack on each side of a moment of the timeline.
constexpr double kFrame = engine::FrameTime::kFixedStep;

// Level 1 made to be lost: blue trains first, then a red one of two wagons, and each feeder
// line with a red box in front of the blue ones. A VIP train takes a blue box from behind.
struct LosingAssets : AssetsCopy {
    LosingAssets() {
        using engine::Json;
        Json trains = Json::array();
        for (int i = 0; i < kOverflowingTrains; ++i) {
            trains.push_back({{"CountWagons", 1}, {"MaterialDataName", "Blue"}});
        }
        trains.push_back({{"CountWagons", 2}, {"MaterialDataName", "Red"}});
        const auto line = [](int blue) {
            Json boxes = Json::array({{{"MaterialDataName", "Red"}}});
            for (int i = 0; i < blue; ++i) {
                boxes.push_back({{"MaterialDataName", "Blue"}});
            }
            return Json{{"BoxDatas", boxes}};
        };
        const Json feeders = {{{"FeederType", 0}, {"BoxLineDatas", {line(3), line(2)}}}};
        for (const char* folder : {"Levels/Configs/", "Levels/Json/"}) {
            const std::string file = folder + std::string("Level1.json");
            Json level = ReadJson(file);
            level["TrainListDatas"] = {{{"TrainDatas", trains}}};
            level["BoxFeederDatas"] = feeders;
            WriteJson(file, level);
        }
    }
};

// Every video fails to show.
struct FailingVideoAssets : LosingAssets {
    FailingVideoAssets() {
        engine::Json bootstrap = ReadJson("Scenes/Bootstrap.json");
        bootstrap["objects"][0]["components"][0]["adProvider"]["showFailureRate"] = 1;
        WriteJson("Scenes/Bootstrap.json", bootstrap);
    }
};

template <class Assets>
class LosingGame : private Assets, public PlayedGame {
protected:
    LosingGame() : PlayedGame(Assets::Root()) {}

    WaitingPathController& Waiting() { return *Entry().Map()->WaitingPathController; }
    // The frame as it stands, kept for people to look at.
    void KeepPicture(const char* file) {
        std::string error;
        auto renderer = engine::SdlRenderer::CreateOffscreen(1080, 1920, {}, &error);
        ASSERT_TRUE(renderer) << error;
        runtime.Draw(*renderer);
        const std::filesystem::path path = std::filesystem::path(RAILBOX_ARTEFACT_DIR) / file;
        std::filesystem::create_directories(path.parent_path());
        EXPECT_TRUE(renderer->SavePng(path, &error)) << error;
        runtime.ReleaseRenderer(*renderer);
    }
    bool IsWaiting(const TrainEngine* train) {
        const std::vector<TrainEngine*>& parked = Waiting().Trains();
        return std::find(parked.begin(), parked.end(), train) != parked.end();
    }
    // The train at the head of its trail, ready to be sent.
    TrainEngine* TrainAtTrailHead() {
        for (TrainEngine* train : Handler().ActiveEngines()) {
            if (train->CanBeInteracted() && !train->Follower()->Follow() && !IsWaiting(train) &&
                train != Waiting().OverflowTrain) {
                return train;
            }
        }
        return nullptr;
    }
    // Taps the trains as they reach the trail head until the lose pop-up shows.
    void LoseByTaps() {
        ASSERT_TRUE(RunUntil(
            [&] {
                if (View<LosePopUp>().IsOpen()) {
                    return true;
                }
                TrainEngine* train = TrainAtTrailHead();
                if (train && Handler().CountTrains() < Handler().MaxCountTrains()) {
                    TapAt(train->GetTransform().Position());
                }
                return false;
            },
            120));
    }
    // Once the pop-up has appeared, as a player's press lands.
    void PressContinue() {
        Run(kPopUpAppears);
        Click(*View<LosePopUp>()
                   .Object()
                   .Find("Panel/Continue")
                   ->template GetComponent<engine::Button>());
    }
    bool AnyMoving() {
        const std::vector<TrainEngine*>& trains = Handler().ActiveEngines();
        return std::any_of(trains.begin(), trains.end(),
                           [](TrainEngine* train) { return train->Follower()->Follow(); });
    }
};

using LossByPlay = LosingGame<LosingAssets>;
using LossWithFailingVideos = LosingGame<FailingVideoAssets>;

TEST_F(LossByPlay, TheFifthParkedTrainLosesAndAWatchedVideoSendsTheWaitingTrainsOffAsVip) {
    Play(kLevel);
    Run(kVideoLoad);
    LoseByTaps();
    EXPECT_TRUE(InState<GameplayState>()) << "the level stays on screen behind the pop-up";
    std::vector<TrainEngine*> waiting = Waiting().Trains();
    std::erase(waiting, nullptr);
    ASSERT_EQ(waiting.size(), static_cast<std::size_t>(WaitingPathController::kBasePlaces));
    // Rightmost first.
    std::sort(waiting.begin(), waiting.end(), [](TrainEngine* a, TrainEngine* b) {
        return a->GetTransform().Position().x > b->GetTransform().Position().x;
    });
    TrainEngine* overflow = Waiting().OverflowTrain;
    ASSERT_NE(overflow, nullptr);
    Run(1);
    EXPECT_FALSE(AnyMoving()) << "the lost level stands still";

    PressContinue();
    WatchVideo(kWatchedToTheEnd);
    // When each train is sent off, from the close of the video: a waiting train as it turns
    // VIP, the overflow train as it takes a place; either may then stand behind another.
    std::map<TrainEngine*, double> startedAt;
    const double closed = runtime.Time().time;
    const auto sent = [&](TrainEngine* train) {
        return train == overflow ? IsWaiting(train) : train->BonusType() == BonusType::Vip;
    };
    RunUntil(
        [&] {
            for (TrainEngine* train : Handler().ActiveEngines()) {
                if (sent(train) && !startedAt.contains(train)) {
                    startedAt[train] = runtime.Time().time - closed;
                }
            }
            return startedAt.size() == waiting.size() + 1;
        },
        3);
    EXPECT_FALSE(View<LosePopUp>().IsOpen());
    ASSERT_TRUE(startedAt.contains(overflow));
    const double first = startedAt[waiting.front()];
    EXPECT_NEAR(first, 0, kFrame) << "the first train leaves as the video closes";
    for (std::size_t i = 0; i < waiting.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(startedAt.contains(waiting[i]));
        EXPECT_EQ(waiting[i]->BonusType(), BonusType::Vip);
        EXPECT_NEAR(startedAt[waiting[i]] - first,
                    static_cast<double>(i) * GameplayState::kContinueTrainGap, kFrame);
    }
    EXPECT_NEAR(startedAt[overflow] - first, GameplayState::kOverflowTrainDelay, kFrame);
    EXPECT_EQ(overflow->BonusType(), BonusType::Normal);

    ASSERT_TRUE(RunUntil(
        [&] {
            if (TrainEngine* train = TrainAtTrailHead(); train && !IsWaiting(train)) {
                TapAt(train->GetTransform().Position());
            } else if (!Waiting().Trains().empty() && !AnyMoving()) {
                TapAt(Waiting().Trains().front()->GetTransform().Position());
            }
            return View<WinPopUp>().IsOpen();
        },
        120))
        << "the continued level plays to its end";
}

// The waiting track's slots count the places taken as the trains park, warn while one place is
// left, and the lose pop-up names why the level was lost.
TEST_F(LossByPlay, TheWaitingTrackCountsItsPlacesWarnsAtTheLastAndTheLossNamesItsCause) {
    Play(kLevel);
    GameplayView& view = View<GameplayView>();
    WaitingTrackPanel& track = *view.WaitingTrack();
    engine::TextLabel& count =
        *view.Object().Find("SafeArea/WaitingTrack/Count")->GetComponent<engine::TextLabel>();
    std::map<std::string, bool> warnedAt;
    bool kept = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (!kept && track.ShowsWarning()) {
                KeepPicture("WaitingTrackOnePlaceLeft.png");
                kept = true;
            }
            warnedAt[count.Text()] = track.ShowsWarning();
            if (View<LosePopUp>().IsOpen()) {
                return true;
            }
            TrainEngine* train = TrainAtTrailHead();
            if (train && Handler().CountTrains() < Handler().MaxCountTrains()) {
                TapAt(train->GetTransform().Position());
            }
            return false;
        },
        120));
    const std::map<std::string, bool> expected{
        {"0/4", false}, {"1/4", false}, {"2/4", false}, {"3/4", true}, {"4/4", true}};
    EXPECT_EQ(warnedAt, expected);
    for (std::size_t slot = 0; slot < track.Slots.size(); ++slot) {
        EXPECT_EQ(track.Slots[slot]->Object().ActiveSelf(),
                  slot < static_cast<std::size_t>(WaitingPathController::kBasePlaces))
            << "one slot a place";
    }
    engine::SceneObject* cause = View<LosePopUp>().Object().Find("Panel/Cause");
    ASSERT_NE(cause, nullptr);
    EXPECT_TRUE(cause->ActiveInHierarchy());
    EXPECT_EQ(cause->GetComponent<engine::TextLabel>()->Text(),
              "No room left on the waiting track");
}

// A loss again while the continue still sends trains off: the level stands still under the
// pop-up, so nothing of the paid continue runs on into the next one unpaid.
TEST_F(LossByPlay, ALossDuringTheContinueStopsWhatTheContinueHadLeftToSend) {
    Play(kLevel);
    Run(kVideoLoad);
    LoseByTaps();
    std::vector<TrainEngine*> waiting = Waiting().Trains();
    std::erase(waiting, nullptr);
    PressContinue();
    WatchVideo(kWatchedToTheEnd);
    Run(0.2f);
    ASSERT_EQ(std::count_if(waiting.begin(), waiting.end(),
                            [](TrainEngine* t) { return t->BonusType() == BonusType::Vip; }),
              1)
        << "the first train is off";

    Lose();
    ASSERT_TRUE(View<LosePopUp>().IsOpen());
    Run(1.5f);
    EXPECT_EQ(std::count_if(waiting.begin(), waiting.end(),
                            [](TrainEngine* t) { return t->BonusType() == BonusType::Vip; }),
              1);
    EXPECT_FALSE(AnyMoving()) << "the lost level stands still";
}

TEST_F(LossByPlay, AVideoClosedEarlyContinuesNothing) {
    Play(kLevel);
    Run(kVideoLoad);
    LoseByTaps();
    PressContinue();
    WatchVideo(kClosedEarly);
    Run(1);
    EXPECT_TRUE(View<LosePopUp>().IsOpen()) << "the offer stays";
    EXPECT_FALSE(AnyMoving());
    for (TrainEngine* train : Waiting().Trains()) {
        EXPECT_EQ(train->BonusType(), BonusType::Normal);
    }
}

TEST_F(LossWithFailingVideos, AVideoThatFailsToShowContinuesNothing) {
    Play(kLevel);
    Run(kVideoLoad);
    LoseByTaps();
    PressContinue();
    Run(1);
    EXPECT_FALSE(VideoShown());
    EXPECT_TRUE(View<LosePopUp>().IsOpen()) << "the offer stays";
    EXPECT_FALSE(AnyMoving());
    PressContinue();
    Run(1);
    EXPECT_TRUE(View<LosePopUp>().IsOpen()) << "and may be taken again, to no effect";
}

}  // namespace
}  // namespace game
