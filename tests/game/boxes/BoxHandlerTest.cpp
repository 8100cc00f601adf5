// BoxHandler: a level's feeder data placed into the map's feeders by index, and boxes taken
// back when a level is cleared and the next one is wired on the same map.
#include <gtest/gtest.h>

#include <memory>

#include "game/boxes/BoxHandler.h"
#include "game/level/LevelConfig.h"
#include "tests/game/boxes/FeederWorld.h"
#include "tests/support/PooledCopies.h"

namespace game {
namespace {

using KeyList = std::vector<std::string>;

class BoxHandlerTest : public FeederWorld {
protected:
    LevelConfig Config(std::vector<BoxFeederData> feeders) const {
        LevelConfig config;
        config.MaterialSo = palette;
        config.BoxFeederDatas = std::move(feeders);
        return config;
    }

    // What the level's clearing does with boxes: every box in use is reset and given back.
    void TakeBackBoxes() {
        std::vector<Box*> inUse;
        boxContainer.GetComponentsInChildren(inUse);
        for (Box* box : inUse) {
            box->DisableBox();
            ReturnToPool(*boxPool, *box);
        }
    }
};

TEST_F(BoxHandlerTest, FeederIGetsDataIUpToTheShorterCount) {
    TrainBoxFeeder& first = MakeFeeder("First", BoxFeederType::OpenFeederType, 2, {0, 10, 0});
    TrainBoxFeeder& second = MakeFeeder("Second", BoxFeederType::OpenFeederType, 2, {0, 20, 0});
    TrainBoxFeeder& third = MakeFeeder("Third", BoxFeederType::OpenFeederType, 1, {0, 30, 0});
    BoxFeederData data0 = Data({{"Red", "Red", "Red"}, {"Blue"}, {"Red"}});
    // The feeder on the map decides its kind.
    data0.FeederType = BoxFeederType::ClosedFeederType;
    const BoxFeederData data1 = Data({{"Blue", "Blue"}});
    const std::vector<TrainBoxFeeder*> feeders = {&first, &second, &third};
    const BoxHandler handler(feeders, Config({data0, data1}), *boxPool);

    EXPECT_EQ(first.FeederData(), data0);
    EXPECT_EQ(first.Spawner(), &handler.Spawner());
    EXPECT_EQ(Keys(first, 0), (KeyList{"Red", "Red", "Red"}));
    EXPECT_EQ(Keys(first, 1), (KeyList{"Blue"}));
    EXPECT_EQ(second.Spawner(), &handler.Spawner());
    EXPECT_EQ(Keys(second, 0), (KeyList{"Blue", "Blue"}));
    // A line without data has no queue and stays empty.
    EXPECT_TRUE(Keys(second, 1).empty());
    EXPECT_EQ(handler.Spawner().QueueOf(second.BoxLines()[1]), nullptr);
    EXPECT_EQ(third.Spawner(), nullptr);
    EXPECT_TRUE(Keys(third, 0).empty());
    EXPECT_EQ(BoxesInUse(), 6);

    TrainBoxFeeder& alone = MakeFeeder("Alone", BoxFeederType::OpenFeederType, 1, {0, 40, 0});
    const std::vector<TrainBoxFeeder*> one = {&alone};
    const BoxHandler surplus(one, Config({data1, data0}), *boxPool);
    EXPECT_EQ(Keys(alone, 0), (KeyList{"Blue", "Blue"}));
}

TEST_F(BoxHandlerTest, ClearingALevelResetsItsBoxesAndTheNextLevelStartsClean) {
    engine::SceneObject& label = Scene().CreateObject("Counter");
    TrainBoxFeeder& feeder = MakeFeeder("Feeder", BoxFeederType::ClosedFeederType, 1);
    feeder.SetCounter(&label.AddComponent<engine::TextLabel>());
    const std::vector<TrainBoxFeeder*> feeders = {&feeder};
    auto handler = std::make_unique<BoxHandler>(
        feeders, Config({Data({{"Red", "Red", "Red", "Blue"}})}), *boxPool);
    Run(1);
    TrainEngine& train = Spawn(track, red, 1);
    ASSERT_TRUE(RunUntil([&] { return train.WagonsNotYetOccupied() == 0; }));
    Run(0.2f);  // the box is still in the air
    const int size = boxPool->Size();
    ASSERT_EQ(BoxesInUse(), 3);

    TakeBackBoxes();
    EXPECT_EQ(BoxesInUse(), 0);
    for (Box* box : boxPool->ListOfElements()) {
        EXPECT_FALSE(box->Object().ActiveSelf());
        EXPECT_EQ(box->Color, engine::Color::Clear());
        EXPECT_EQ(box->GetTransform().LocalScale(), engine::Vec3::One());
        EXPECT_FALSE(box->OnBoxDisabled.HasSubscribers());
        EXPECT_EQ(box->GetTransform().Position(), boxContainer.GetTransform().Position());
    }

    // The map clears its feeders before the next level's handler replaces this one; a train
    // meeting a cleared feeder then finds nothing.
    feeder.Clear();
    handler.reset();
    TrainEngine& late = Spawn(track, red, 1);
    Run(3);
    EXPECT_EQ(late.WagonsNotYetOccupied(), 1);
    EXPECT_EQ(feeder.Counter()->Text(), "1");

    handler =
        std::make_unique<BoxHandler>(feeders, Config({Data({{"Blue", "Red", "Blue"}})}), *boxPool);
    EXPECT_EQ(Keys(feeder, 0), (KeyList{"Blue", "Red"}));
    EXPECT_EQ(feeder.Counter()->Text(), "1");
    Run(1);
    // The box that was in the air never lands: only the new level's boxes are in use.
    EXPECT_EQ(BoxesInUse(), 2);
    EXPECT_EQ(boxPool->Size(), size);
    for (const Box* box : feeder.BoxLines()[0].Boxes()) {
        EXPECT_TRUE(box->Object().ActiveSelf());
        EXPECT_EQ(box->OnBoxDisabled.SubscriberCount(), 1u);
    }
}

// A level cleared while a front box is opening (its scale tween runs) and another is in the
// air: both come back as new, and the next level's boxes taken from the pool stay as made.
TEST_F(BoxHandlerTest, BoxesTakenBackWhileTheyOpenOrJumpComeBackAsNew) {
    TrainBoxFeeder& feeder = MakeFeeder("Feeder", BoxFeederType::OpenFeederType, 1);
    const std::vector<TrainBoxFeeder*> feeders = {&feeder};
    auto handler =
        std::make_unique<BoxHandler>(feeders, Config({Data({{"Red", "Red", "Red"}})}), *boxPool);
    Run(0.25f);
    Box& jumping = *feeder.BoxLines()[0].Boxes().back();
    engine::SceneObject& target = Scene().CreateObject("Target");
    jumping.MoveAnimToTarget(target.GetTransform(), nullptr);
    Step();
    ASSERT_TRUE(jumping.isJumping);

    feeder.Clear();
    TakeBackBoxes();
    for (const Box* box : boxPool->ListOfElements()) {
        EXPECT_TRUE(PooledCopies::BoxIsAsNew(*box));
    }
    handler = std::make_unique<BoxHandler>(feeders, Config({Data({{"Blue"}})}), *boxPool);
    Box& again = *feeder.BoxLines()[0].GetFirstBox();
    Step();
    EXPECT_FALSE(again.isJumping);
    EXPECT_EQ(again.GetTransform().LocalScale(), engine::Vec3::One());
    EXPECT_TRUE(again.Crate()->ActiveSelf());
}

}  // namespace
}  // namespace game
