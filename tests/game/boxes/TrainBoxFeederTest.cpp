// TrainBoxFeeder and BoxSpawner: what a normal and a VIP train are given, closed feeders
// refilling from their queues, loading one box per frame, and boxes going back to the pool.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/Log.h"
#include "engine/fx/OutlineEffect.h"
#include "game/boxes/CargoReceiver.h"
#include "game/trains/TrainLifecycleManager.h"
#include "tests/game/boxes/FeederWorld.h"
#include "tests/support/PooledCopies.h"

namespace game {
namespace {

using engine::Vec3;
using Places = std::vector<std::string>;

// Tests feeders in two ways: by asking for boxes directly, and by letting a train or another
// receiver enter the trigger while frames run. The direct tests name the boxes by place before the
// call and then compare what was taken with what the lines still show. The others wait for the
// first wagon to be loaded and follow the boxes until they land and return to the pool. Scene,
// pool and spawner are shared by all cases of a test, so loops that send a train or receiver
// switch the old feeder off before the next case.
class TrainBoxFeederTest : public FeederWorld {
protected:
    // Names every box now in the feeder's lines by line letter and place ("A0", "B1"), so a
    // share can be read as the places it was taken from.
    std::map<const Box*, std::string> PlaceNames(const TrainBoxFeeder& feeder) const {
        // The names hold only for the moment of the call, since a line closes up when boxes leave
        // it. They must be taken before boxes are asked for. Index 0 is the front, so the second
        // box of the second line is "B1".
        std::map<const Box*, std::string> names;
        for (std::size_t i = 0; i < feeder.BoxLines().size(); ++i) {
            const auto& boxes = feeder.BoxLines()[i].Boxes();
            for (std::size_t k = 0; k < boxes.size(); ++k) {
                names[boxes[k]] = std::string(1, static_cast<char>('A' + i)) + std::to_string(k);
            }
        }
        return names;
    }
    // Keeps the order in which the boxes were taken. A box that was not in a line when the names
    // were made, such as one refilled from a closed feeder's queue, comes out as "new".
    static Places Named(const std::vector<Box*>& boxes,
                        const std::map<const Box*, std::string>& names) {
        Places places;
        for (const Box* box : boxes) {
            auto it = names.find(box);
            places.push_back(it == names.end() ? "new" : it->second);
        }
        return places;
    }
};

// One row for either way of asking. `lines` holds the full data, front box first, while `left` is
// what each line shows afterwards; boxes still queued in a closed feeder do not appear in it.
struct ShareCase {
    const char* name;
    BoxFeederType type;
    int openedBoxCount;
    std::vector<std::vector<std::string>> lines;
    std::string color;
    int count;
    Places taken;
    std::vector<std::vector<std::string>> left;
};

// Each pass visits the lines in order and takes at most one front box from each. In the first case
// pass one takes A0 and B0; pass two finds Blue in front of line A, skips it and takes B1, which
// makes three. The closed case shows two boxes and so runs two passes: three are asked, two are
// given, and the queue refills the line with two more Reds.
TEST_F(TrainBoxFeederTest, ANormalTrainTakesFrontBoxesLineAfterLineInPasses) {
    const BoxFeederType open = BoxFeederType::OpenFeederType;
    const BoxFeederType closed = BoxFeederType::ClosedFeederType;
    const std::vector<ShareCase> cases = {
        {"second pass skips a line with another colour in front",
         open,
         2,
         {{"Red", "Blue"}, {"Red", "Red"}},
         "Red",
         3,
         {"A0", "B0", "B1"},
         {{"Blue"}, {}}},
        {"no more than asked",
         open,
         2,
         {{"Red", "Red", "Red"}, {"Red"}},
         "Red",
         2,
         {"A0", "B0"},
         {{"Red", "Red"}, {}}},
        {"an open feeder runs as many passes as boxes are asked",
         open,
         2,
         {{"Red", "Red", "Red", "Blue"}},
         "Red",
         3,
         {"A0", "A1", "A2"},
         {{"Blue"}}},
        {"a closed feeder runs as many passes as it shows boxes",
         closed,
         2,
         {{"Red", "Red", "Red", "Red"}},
         "Red",
         3,
         {"A0", "A1"},
         {{"Red", "Red"}}},
        {"nothing when no front box has the colour",
         open,
         2,
         {{"Blue", "Red"}, {"Blue"}},
         "Red",
         2,
         {},
         {{"Blue", "Red"}, {"Blue"}}},
        {"front boxes match exactly", open, 2, {{"NearRed"}}, "Red", 1, {}, {{"NearRed"}}},
    };
    for (const ShareCase& c : cases) {
        SCOPED_TRACE(c.name);
        TrainBoxFeeder& feeder = MakeFeeder(c.name, c.type, static_cast<int>(c.lines.size()));
        feeder.OpenedBoxCount = c.openedBoxCount;
        feeder.Init(Data(c.lines), *spawner);
        const auto names = PlaceNames(feeder);
        // The material is used without a null check, so a case may only ask for a colour key that
        // is in the palette.
        const std::vector<Box*> taken =
            feeder.ProvideBoxes(palette.GetMaterialDataByName(c.color)->Color, c.count);
        EXPECT_EQ(Named(taken, names), c.taken);
        for (std::size_t i = 0; i < c.left.size(); ++i) {
            EXPECT_EQ(Keys(feeder, i), c.left[i]) << "line " << i;
        }
    }
}

// Here the colour is looked for along the whole line and not only at the front. NearRed differs
// from Red by 1e-6 in green and is taken, FarRed differs by 1e-4 and stays, so the tolerance lies
// between the two. In the closed case the line shows Blue and Red; A1 is taken and a queued Red
// moves up, but it stays although three were asked, because the line has already been searched.
TEST_F(TrainBoxFeederTest, AVipTrainTakesItsColourFromAnywhereWithinTheTolerance) {
    const std::vector<ShareCase> cases = {
        {"surplus of a line is dropped from its back",
         BoxFeederType::OpenFeederType,
         2,
         {{"Red", "Blue"}, {"Red", "Red"}},
         "Red",
         2,
         {"A0", "B0"},
         {{"Blue"}, {"Red"}}},
        {"a box behind one of another colour",
         BoxFeederType::OpenFeederType,
         2,
         {{"Blue", "Red", "Blue", "Red"}},
         "Red",
         3,
         {"A1", "A3"},
         {{"Blue", "Blue"}}},
        {"a nearly equal colour is the same",
         BoxFeederType::OpenFeederType,
         2,
         {{"Blue", "NearRed", "FarRed"}},
         "Red",
         3,
         {"A1"},
         {{"Blue", "FarRed"}}},
        {"each line is searched once, before it refills",
         BoxFeederType::ClosedFeederType,
         2,
         {{"Blue", "Red", "Red", "Blue"}},
         "Red",
         3,
         {"A1"},
         {{"Blue", "Red"}}},
    };
    for (const ShareCase& c : cases) {
        SCOPED_TRACE(c.name);
        TrainBoxFeeder& feeder = MakeFeeder(c.name, c.type, static_cast<int>(c.lines.size()));
        feeder.OpenedBoxCount = c.openedBoxCount;
        feeder.Init(Data(c.lines), *spawner);
        const auto names = PlaceNames(feeder);
        const std::vector<Box*> taken =
            feeder.ProvideBoxBonus(palette.GetMaterialDataByName(c.color)->Color, c.count);
        EXPECT_EQ(Named(taken, names), c.taken);
        for (std::size_t i = 0; i < c.left.size(); ++i) {
            EXPECT_EQ(Keys(feeder, i), c.left[i]) << "line " << i;
        }
    }
}

TEST_F(TrainBoxFeederTest, TakenBoxesAreOpenedAndTheLineClosesUp) {
    TrainBoxFeeder& feeder = MakeFeeder("Feeder", BoxFeederType::OpenFeederType, 1);
    feeder.Init(Data({{"Red", "Blue", "Red"}}), *spawner);
    // Gives the boxes time to settle in their places before one is taken.
    Run(0.5f);
    const std::vector<Box*> before = feeder.BoxLines()[0].Boxes();
    const std::vector<Box*> taken = feeder.ProvideBoxes(red.Color, 1);
    ASSERT_EQ(taken, (std::vector<Box*>{before[0]}));
    EXPECT_FALSE(taken[0]->Crate()->ActiveSelf());
    for (const engine::SceneObject* item : taken[0]->Items()) {
        EXPECT_FALSE(item->GetComponent<engine::OutlineEffect>()->Enabled());
    }
    // The remaining boxes need time to slide forward. The second box ends on the end point itself
    // and the third 1.15 behind it along x. The new front box must have been opened on the way.
    Run(0.7f);
    const Vec3 end = feeder.BoxLines()[0].EndMovePoint->Position();
    EXPECT_LT((before[1]->GetTransform().Position() - end).Length(), 1e-4f);
    EXPECT_LT((before[2]->GetTransform().Position() - (end + Vec3{1.15f, 0, 0})).Length(), 1e-4f);
    EXPECT_FALSE(before[1]->Crate()->ActiveSelf());
}

// Two of the four boxes are shown and two wait in the queue. The queued ones are only data until
// they are shown, which is why just two boxes are out of the pool.
TEST_F(TrainBoxFeederTest, AClosedFeederShowsAFewBoxesAndCountsTheHiddenOnes) {
    engine::SceneObject& label = Scene().CreateObject("Counter");
    TrainBoxFeeder& feeder = MakeFeeder("Feeder", BoxFeederType::ClosedFeederType, 1);
    feeder.SetCounter(&label.AddComponent<engine::TextLabel>());
    feeder.Init(Data({{"Red", "Red", "Blue", "Red"}}), *spawner);
    EXPECT_EQ(Keys(feeder, 0), (std::vector<std::string>{"Red", "Red"}));
    EXPECT_EQ(feeder.Counter()->Text(), "2");
    EXPECT_EQ(BoxesInUse(), 2);

    // The train has three wagons but the feeder makes only two passes, one per shown box. Both
    // Reds go, Blue and Red move up from the queue, and one wagon stays free although a Red now
    // stands behind the Blue.
    TrainEngine& train = Spawn(track, red, 3);
    ASSERT_TRUE(RunUntil([&] { return train.WagonsNotYetOccupied() < 3; }));
    // The wait above ends with the first loaded wagon; the second box follows a frame later and
    // needs these extra frames.
    Run(0.2f);
    EXPECT_EQ(train.WagonsNotYetOccupied(), 1);
    EXPECT_EQ(Keys(feeder, 0), (std::vector<std::string>{"Blue", "Red"}));
    EXPECT_EQ(feeder.Counter()->Text(), "0");
    EXPECT_EQ(spawner->QueueOf(feeder.BoxLines()[0])->size(), 0u);
}

TEST_F(TrainBoxFeederTest, BoxesJumpIntoFreeWagonsOneAFrameFrontWagonFirst) {
    TrainBoxFeeder& feeder = MakeFeeder("Feeder", BoxFeederType::OpenFeederType, 2);
    feeder.Init(Data({{"Red", "Blue"}, {"Red", "Red", "Red"}}), *spawner);
    Run(1);
    // Counted after the lines are filled, so that the three boxes delivered later show up as
    // exactly three more in the pool.
    const int parked = boxPool->Count();
    TrainEngine& train = Spawn(track, red, 3);
    // Each frame, the number of wagons loaded so far; they must fill from the front.
    std::vector<int> loaded;
    // Stops in the very frame the first wagon is occupied, which is why the recorded list begins
    // with 1 and not with 0.
    ASSERT_TRUE(RunUntil([&] { return train.WagonsNotYetOccupied() < 3; }));
    for (int frame = 0; frame < 4; ++frame) {
        int count = 0;
        // Counts occupied wagons from the front up to the first free one. The loop after it then
        // makes sure that no wagon behind that gap is occupied.
        while (count < 3 && train.Wagons()[static_cast<std::size_t>(count)]->IsOccupied()) {
            ++count;
        }
        for (std::size_t i = static_cast<std::size_t>(count); i < 3; ++i) {
            EXPECT_FALSE(train.Wagons()[i]->IsOccupied()) << "frame " << frame << " wagon " << i;
        }
        loaded.push_back(count);
        Step();
    }
    EXPECT_EQ(loaded, (std::vector<int>{1, 2, 3, 3}));
    // The first pass takes A0 and B0. The second is stopped by Blue in line A and takes B1, so one
    // Red is left in line B.
    EXPECT_EQ(Keys(feeder, 0), (std::vector<std::string>{"Blue"}));
    EXPECT_EQ(Keys(feeder, 1), (std::vector<std::string>{"Red"}));

    // On landing each box is reset and back in the pool, and the wagon shows its load.
    Run(0.6f);
    EXPECT_EQ(boxPool->Count(), parked + 3);
    // A box must come back as it was before use: inactive, colourless, at the container's position
    // and with no subscribers. A subscription left behind would fire for the next user of the same
    // box.
    for (Box* box : boxPool->ListOfElements()) {
        EXPECT_FALSE(box->Object().ActiveSelf());
        EXPECT_EQ(box->Color, engine::Color::Clear());
        EXPECT_EQ(box->GetTransform().Position(), boxContainer.GetTransform().Position());
        EXPECT_FALSE(box->OnBoxDisabled.HasSubscribers());
    }
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(train.Wagons()[i]->boxInWagonObj->ActiveSelf()) << i;
    }
}

// Line A has its Red behind a Blue, line B has a Red in front. The normal train gets only B0 and
// keeps one wagon free. The VIP train gets A1 and B0, and both wagons are occupied in the same
// frame.
TEST_F(TrainBoxFeederTest, OnlyAVipTrainTakesABoxBehindOneOfAnotherColourAndAllAtOnce) {
    struct Case {
        BonusType bonus;
        int loadedInFirstFrame;
        std::vector<std::string> left;
    };
    for (const Case& c :
         {Case{BonusType::Normal, 1, {"Blue", "Red"}}, Case{BonusType::Vip, 2, {"Blue"}}}) {
        SCOPED_TRACE(static_cast<int>(c.bonus));
        TrainBoxFeeder& feeder = MakeFeeder("Feeder", BoxFeederType::OpenFeederType, 2);
        feeder.Init(Data({{"Blue", "Red"}, {"Red"}}), *spawner);
        Run(0.5f);
        TrainEngine& train = Spawn(track, red, 2);
        train.SetBonusType(c.bonus);
        ASSERT_TRUE(RunUntil([&] { return train.WagonsNotYetOccupied() < 2; }));
        EXPECT_EQ(train.WagonsNotYetOccupied(), 2 - c.loadedInFirstFrame);
        Run(1);
        EXPECT_EQ(Keys(feeder, 0), c.left);
        EXPECT_TRUE(feeder.BoxLines()[1].Boxes().empty());
        EXPECT_EQ(train.WagonsNotYetOccupied(), c.bonus == BonusType::Vip ? 0 : 1);
        // The next case puts its feeder in the same place, so the old one is switched off to keep
        // it from serving the new train.
        feeder.Object().SetActive(false);
    }
}

// Feeders a tenth of a unit apart are entered a frame apart, while the first one's boxes are
// still being loaded one a frame: every feeder must see the slots already given.
TEST_F(TrainBoxFeederTest, ATrainNeverTakesMoreBoxesThanItHasFreeWagonsWhateverTheFeeders) {
    struct Case {
        int feeders;
        BonusType bonus;
    };
    const Case cases[] = {
        {1, BonusType::Normal},
        {2, BonusType::Normal},
        {3, BonusType::Normal},
        {2, BonusType::Vip},
    };
    constexpr int kWagons = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.feeders) + " feeders, bonus " +
                     std::to_string(static_cast<int>(c.bonus)));
        // Boxes that earlier cases left outside the pool are subtracted below, so the balance
        // covers this case alone.
        const int usedBefore = BoxesInUse();
        std::vector<TrainBoxFeeder*> feeders;
        for (int i = 0; i < c.feeders; ++i) {
            const engine::Vec3 at{0, 12 + 0.1f * static_cast<float>(i), 0};
            feeders.push_back(
                &MakeFeeder("Feeder" + std::to_string(i), BoxFeederType::OpenFeederType, 1, at));
            feeders.back()->Init(Data({{"Red", "Red", "Red"}}), *spawner);
        }
        const auto inLines = [&] {
            int count = 0;
            for (const TrainBoxFeeder* feeder : feeders) {
                count += feeder->BoxLines()[0].BoxCount();
            }
            return count;
        };
        Run(1);
        TrainEngine& train = Spawn(track, red, kWagons);
        train.SetBonusType(c.bonus);
        ASSERT_TRUE(RunUntil([&] { return train.WagonsNotYetOccupied() == 0; }));
        // Wagons count as occupied before the boxes have landed, so the jumps need time to end
        // before the loads are checked.
        Run(1);
        // The train takes three boxes in total, however many feeders it passes: with three
        // feeders, nine boxes are laid out and six must remain.
        EXPECT_EQ(inLines(), kWagons * c.feeders - kWagons) << "boxes left the lines";
        EXPECT_EQ(train.LifecycleManager()->SlotsNotYetGiven(), 0);
        EXPECT_EQ(BoxesInUse() - usedBefore, inLines())
            << "boxes neither in a line nor in the pool";
        for (const FreightWagon* wagon : train.Wagons()) {
            EXPECT_TRUE(wagon->boxInWagonObj->ActiveSelf());
        }
        for (TrainBoxFeeder* feeder : feeders) {
            feeder->Object().SetActive(false);
        }
        Run(10);
    }
}

// A train served a frame after a feeder handed it three boxes: one box is in the air, two are
// still to be loaded. None of them is lost or lands on a pooled wagon.
TEST_F(TrainBoxFeederTest, BoxesHandedToATrainServedBeforeTheyLandGoBackToThePool) {
    TrainBoxFeeder& feeder = MakeFeeder("Feeder", BoxFeederType::OpenFeederType, 3);
    feeder.Init(Data({{"Red"}, {"Red"}, {"Red"}}), *spawner);
    Run(1);
    TrainEngine& train = Spawn(track, red, 3);
    // Copied by value, because the wagons are looked at again after the train has been disabled
    // and returned.
    const std::vector<FreightWagon*> chain = train.Wagons();
    // Two free wagons out of three mean that the first box has just set off and the other two are
    // still waiting for their frames.
    ASSERT_TRUE(RunUntil([&] { return train.WagonsNotYetOccupied() == 2; }));
    for (FreightWagon* wagon : chain) {
        wagon->Disable();
        engine::ReturnToPool(wagons, *wagon);
    }
    train.Disable();
    engine::ReturnToPool(engines, train);
    Run(1);
    EXPECT_EQ(BoxesInUse(), 0);
    for (const Box* box : boxPool->ListOfElements()) {
        EXPECT_TRUE(PooledCopies::BoxIsAsNew(*box));
    }
    for (const FreightWagon* wagon : chain) {
        EXPECT_TRUE(PooledCopies::WagonIsAsNew(*wagon));
    }
    // The box that was in the air must not sound as if it had been delivered.
    EXPECT_EQ(sound.Count(SoundType::BoxPick), 0);
}

TEST_F(TrainBoxFeederTest, AFullTrainOrAnythingButATrainChangesNothing) {
    TrainBoxFeeder& feeder = MakeFeeder("Feeder", BoxFeederType::OpenFeederType, 1);
    feeder.Init(Data({{"Red", "Red"}}), *spawner);
    TrainEngine& train = Spawn(track, red, 1);
    const BoxData data{"Red"};
    // Fills the only wagon by hand, so the train reaches the feeder without a free slot.
    train.Cargo().OccupyWagonsSlot(std::vector<Box*>{spawner->GetBox(&data)});
    engine::SceneObject& stray = Scene().CreateObject("Stray");
    stray.GetTransform().SetPosition({0, 12, 0});
    // A solid collider inside the trigger whose object has no cargo receiver: the feeder must pass
    // it over.
    stray.AddComponent<engine::Collider>(physics).SetBox({1, 1});
    Run(3);
    // Proves that the train really went past the feeder at y = 12; otherwise the untouched line
    // would show nothing.
    EXPECT_GT(train.GetTransform().Position().y, 14);
    EXPECT_EQ(Keys(feeder, 0), (std::vector<std::string>{"Red", "Red"}));
}

// Anything that takes cargo, not only a train: the feeder asks the receiver its colour, its
// kind and its slots, and hands it its share with the load interval of its kind.
struct RecordingReceiver : engine::SceneBehaviour, CargoReceiver {
    engine::Color CargoColor() const override { return colour; }
    bool TakesFromAnywhere() const override { return anywhere; }
    int SlotsNotYetGiven() const override { return slots; }
    engine::Routine LoadCargo(std::span<Box* const> boxes, float loadInterval) override {
        // The span only views the caller's boxes, so the pointers are copied to be compared after
        // the call. The empty routine returned below loads nothing.
        handed.emplace_back(boxes.begin(), boxes.end());
        interval = loadInterval;
        return {};
    }

    engine::Color colour = engine::Color::Clear();
    bool anywhere = false;
    int slots = 0;
    std::vector<std::vector<Box*>> handed;
    // Stays at -1 as long as LoadCargo has not been called, which the case without slots relies
    // on.
    float interval = -1;
};

TEST_F(TrainBoxFeederTest, AnyCargoReceiverGetsItsShareByItsSlotsNotYetGiven) {
    struct Case {
        const char* name;
        bool anywhere;
        int slots;
        Places taken;  // nothing handed at all when empty
        float interval;
    };
    // With two slots the front boxes A0 and B0 are given. From anywhere with three slots, line A
    // alone has enough Reds, A0, A2 and A3, so line B is not touched. An interval of 0 means the
    // whole share is loaded at once.
    const Case cases[] = {
        {"front boxes, one per slot", false, 2, {"A0", "B0"}, TrainBoxFeeder::kLoadInterval},
        {"from anywhere, line after line, all at once", true, 3, {"A0", "A2", "A3"}, 0},
        {"no slot left", false, 0, {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TrainBoxFeeder& feeder = MakeFeeder(c.name, BoxFeederType::OpenFeederType, 2);
        feeder.Init(Data({{"Red", "Blue", "Red", "Red"}, {"Red"}}), *spawner);
        const auto names = PlaceNames(feeder);
        engine::SceneObject& object = Scene().CreateObject("Receiver");
        object.GetTransform().SetPosition({0, 0, 0});
        object.AddComponent<engine::Collider>(physics).SetBox({1, 1});
        auto& receiver = object.AddComponent<RecordingReceiver>();
        receiver.colour = red.Color;
        receiver.anywhere = c.anywhere;
        receiver.slots = c.slots;
        // The receiver spends a frame away from the trigger before it is moved in, so the feeder
        // sees it enter.
        Step();
        object.GetTransform().SetPosition({0, 12, 0});
        Step();
        if (c.taken.empty()) {
            EXPECT_TRUE(receiver.handed.empty());
        } else {
            ASSERT_EQ(receiver.handed.size(), 1u);
            EXPECT_EQ(Named(receiver.handed[0], names), c.taken);
        }
        EXPECT_FLOAT_EQ(receiver.interval, c.interval);
        Scene().Destroy(object);
        feeder.Object().SetActive(false);
        Step();
    }
}

TEST_F(TrainBoxFeederTest, AColourThePaletteLacksGivesABoxNoTrainTakes) {
    std::vector<std::string> errors;
    engine::Log::SetSink([&](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Error) {
            errors.emplace_back(text);
        }
    });
    TrainBoxFeeder& feeder = MakeFeeder("Feeder", BoxFeederType::OpenFeederType, 1);
    feeder.Init(Data({{"Purple"}}), *spawner);
    // The sink writes to the local list, so it is taken out before the checks, any of which could
    // end the test early.
    engine::Log::SetSink(nullptr);
    ASSERT_EQ(feeder.BoxLines()[0].BoxCount(), 1);
    EXPECT_EQ(feeder.BoxLines()[0].GetFirstBox()->Color, engine::Color::Clear());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("\"Purple\""), std::string::npos) << errors[0];
    // Even the search along the whole line with its tolerance must not take the colourless box for
    // Red.
    EXPECT_TRUE(feeder.ProvideBoxBonus(red.Color, 1).empty());
}

}  // namespace
}  // namespace game
