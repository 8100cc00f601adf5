// The shipped levels on their own maps: each is built on the game scene's entry point from the
// real configuration, level file, map, palette and prefabs, and played to the win by taps on the
// virtual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "game/trains/WaitingPathController.h"
#include "tests/game/trains/LevelWorld.h"

namespace game {
namespace {

class RealLevelTest : public LevelWorld {
protected:
    RealLevelTest() {
        std::filesystem::copy(std::filesystem::path(RAILBOX_ASSETS_DIR) / "Levels",
                              root_ / "Levels", std::filesystem::copy_options::recursive);
    }

    // Enters `level` as the gameplay state does; the entry point is then at hand.
    void Enter(int level) {
        LevelParameters::SetLevelNumber(level);
        entry = &LoadGameScene();
        std::string refusal;
        ASSERT_TRUE(entry->Initialize(LoadLevel(level), &refusal)) << refusal;
        entry->GetTrainHandler()->OnGameWin.Subscribe([this] { ++wins; });
        entry->Map()->WaitingPathController->OnGameOver.Subscribe([this] { ++losses; });
        bus.Subscribe<TrainEndPathEvent>([this](const TrainEndPathEvent&) { ++served; });
    }
    TrainHandler& Handler() const { return *entry->GetTrainHandler(); }

    // Waits until the `k`-th train of trail 0 stands ready at the head of its trail, then taps it.
    ::testing::AssertionResult TapWhenReady(std::size_t k) {
        engine::SplinePath* trail = entry->Map()->StartTrails.front();
        const bool ready = RunUntil([&] {
            const std::deque<TrainEngine*>* spawned = Handler().SpawnedTrains(trail);
            if (!spawned || spawned->size() <= k) {
                return false;
            }
            const TrainEngine* train = spawned->at(k);
            const auto& active = Handler().ActiveEngines();
            return std::find(active.begin(), active.end(), train) != active.end() &&
                   !train->Follower()->Follow();
        });
        if (!ready) {
            return ::testing::AssertionFailure() << "train " << k << " never stood ready";
        }
        Handler().SpawnedTrains(trail)->at(k)->ClickMove();
        return ::testing::AssertionSuccess();
    }

    EntryPoint* entry = nullptr;
    int wins = 0;
    int losses = 0;
    int served = 0;
};

TEST_F(RealLevelTest, Level1IsWonByTappingEachTrainAsItStandsReady) {
    Enter(1);
    ASSERT_EQ(entry->Map()->TemplateName, "Level1");
    ASSERT_EQ(entry->Map()->StartTrails.size(), 1u);
    ASSERT_TRUE(TapWhenReady(0));
    ASSERT_TRUE(TapWhenReady(1));
    ASSERT_TRUE(RunUntil([&] { return wins > 0; }, 60));
    Run(1);
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(losses, 0);
    EXPECT_EQ(served, 2);
    EXPECT_EQ(Handler().TrainCountInLevel(), 0);
    EXPECT_TRUE(Whole(*entry->TrainPool()));
    EXPECT_TRUE(Whole(*entry->WagonPool()));
    EXPECT_TRUE(Whole(*entry->BoxPool()));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Level 1's map with boxes dealt so that the red train finds only one of its boxes at the front
// of the lines on its first pass: it parks in the lowest lane, is tapped again, goes round the
// return path onto the main line and fills on its second pass.
TEST_F(RealLevelTest, Level1sMapSendsAHalfFullTrainRoundTheLaneAndTheReturnPath) {
    using engine::Json;
    const auto boxes = [](const char* first, const char* second) {
        return Json{{"BoxDatas", {{{"MaterialDataName", first}}, {{"MaterialDataName", second}}}}};
    };
    const Json feeders = {
        {{"FeederType", 0}, {"BoxLineDatas", {boxes("Blue", "Red"), boxes("Red", "Blue")}}}};
    const Json trains = {{{"TrainDatas",
                           {{{"CountWagons", 2}, {"MaterialDataName", "Red"}},
                            {{"CountWagons", 2}, {"MaterialDataName", "Blue"}}}}}};
    WriteJson("Levels/Configs/Level1.json", {{"Map", "Level1"},
                                             {"MaterialSo", "Default"},
                                             {"BoxFeederDatas", feeders},
                                             {"TrainListDatas", trains},
                                             {"StartTrailCount", 1},
                                             {"BufferCount", 4},
                                             {"MaxCountTrain", 3},
                                             {"MoneyCount", 10}});
    WriteJson("Levels/Json/Level1.json", {{"MapName", "Level1"},
                                          {"ColorPaletteName", "Default"},
                                          {"BoxFeederDatas", feeders},
                                          {"TrainListDatas", trains},
                                          {"StartTrailCount", 1},
                                          {"BufferCount", 4},
                                          {"MoneyCount", 10}});
    Enter(1);
    ASSERT_TRUE(TapWhenReady(0));
    TrainEngine* red = Handler().SpawnedTrains(entry->Map()->StartTrails.front())->at(0);
    ASSERT_TRUE(RunUntil([&] { return red->IsBuffer && !red->Follower()->Follow(); }, 30));
    EXPECT_EQ(red->Follower()->Path()->Object().Name(), "Lane0");
    EXPECT_EQ(red->NumberOfFreeWagons(), 1);
    ASSERT_TRUE(TapWhenReady(1));
    ASSERT_TRUE(RunUntil([&] { return served == 1; }, 30));
    red->ClickMove();
    ASSERT_TRUE(RunUntil([&] { return wins > 0; }, 60));
    Run(1);
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(losses, 0);
    EXPECT_EQ(served, 2);
    EXPECT_TRUE(Whole(*entry->TrainPool()));
    EXPECT_TRUE(Whole(*entry->WagonPool()));
    EXPECT_TRUE(Whole(*entry->BoxPool()));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace game
