// The shipped levels on their own maps: each is built on the game scene's entry point from the
// real configuration, level file, map, palette and prefabs, and played to the win by taps on the
// virtual clock.
#include <gtest/gtest.h>

#include <vector>

#include "game/trains/WaitingPathController.h"
#include "tests/support/RealLevelWorld.h"

namespace game {
namespace {

using Kind = HarnessEvent::Kind;

class RealLevelTest : public RealLevelWorld {
protected:
    // Runs on to the win and checks the level ended cleanly: every train served once, nothing
    // lost, every copy back in its pool, nothing logged as an error.
    void ExpectWonCleanly(int trains) {
        ASSERT_TRUE(RunUntil([&] { return harness.Count(Kind::Win) > 0; }, 120));
        Run(1);
        EXPECT_EQ(harness.Count(Kind::Win), 1);
        EXPECT_EQ(harness.Count(Kind::GameOver), 0);
        EXPECT_EQ(harness.Count(Kind::EndPath), trains);
        EXPECT_EQ(harness.Handler().TrainCountInLevel(), 0);
        EXPECT_EQ(harness.PoolsFault(), std::nullopt);
        EXPECT_TRUE(errors.empty()) << errors.front();
    }
};

TEST_F(RealLevelTest, Level1IsWonByTappingEachTrainAsItStandsReady) {
    Enter(1);
    ASSERT_EQ(harness.Map().TemplateName, "Level1");
    ASSERT_EQ(harness.Map().StartTrails.size(), 1u);
    ASSERT_TRUE(harness.TapWhenReady(0, 0));
    ASSERT_TRUE(harness.TapWhenReady(0, 1));
    ExpectWonCleanly(2);
}

// Level 2 teaches parking: the red and the blue train find their boxes behind others, park, and
// fill once the yellow train has cleared the way.
TEST_F(RealLevelTest, Level2IsWonByParkingTwoTrainsAndSendingThemRoundAgain) {
    Enter(2);
    ASSERT_EQ(harness.Map().TemplateName, "Level2");
    ASSERT_TRUE(harness.TapWhenReady("Red"));
    TrainEngine* red = harness.Train(0, 0);
    ASSERT_TRUE(RunUntil([&] { return red->IsBuffer() && !red->Follower()->Follow(); }));
    ASSERT_TRUE(harness.TapWhenReady("Blue"));
    TrainEngine* blue = harness.Train(0, 1);
    ASSERT_TRUE(RunUntil([&] { return blue->IsBuffer() && !blue->Follower()->Follow(); }));
    EXPECT_EQ(blue->WagonsNotYetOccupied(), 1);
    EXPECT_EQ(red->WaitingPathIndex(), 0);
    EXPECT_EQ(blue->WaitingPathIndex(), 1);
    ASSERT_TRUE(harness.PlayUntilServed("Yellow"));
    ASSERT_TRUE(harness.PlayUntilServed("Red"));
    ASSERT_TRUE(harness.PlayUntilServed("Blue"));
    ExpectWonCleanly(3);
}

// Level 3: two trails, three box lines and two trains moving at most; each train is sent when
// the fronts of the lines hold its colour.
TEST_F(RealLevelTest, Level3IsWonByTakingTheTrainsInTheOrderOfTheLines) {
    Enter(3);
    ASSERT_EQ(harness.Map().StartTrails.size(), 2u);
    EXPECT_EQ(harness.Handler().MaxCountTrains(), 2);
    for (const char* colour : {"Red", "Blue", "Yellow", "Green", "Red", "Blue"}) {
        ASSERT_TRUE(harness.PlayUntilServed(colour)) << colour;
    }
    ExpectWonCleanly(6);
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
    WriteLevelFiles(1, "Level1", trains, feeders, 3);
    Enter(1);
    ASSERT_TRUE(harness.TapWhenReady("Red"));
    TrainEngine* red = harness.Train(0, 0);
    ASSERT_TRUE(RunUntil([&] { return red->IsBuffer() && !red->Follower()->Follow(); }, 30));
    EXPECT_EQ(red->Follower()->Path()->Object().Name(), "Lane0");
    EXPECT_EQ(red->WagonsNotYetOccupied(), 1);
    ASSERT_TRUE(harness.TapWhenReady("Blue"));
    ASSERT_TRUE(RunUntil([&] { return harness.Count(Kind::EndPath) == 1; }, 30));
    ASSERT_EQ(harness.FindTappable("Red"), red);
    harness.Tap(*red);
    ExpectWonCleanly(2);
}

}  // namespace
}  // namespace game
