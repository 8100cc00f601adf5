// The thirty shipped levels, each played to its win through the game harness by the order of
// taps docs/levels.md gives, so a change of a map, a level file or the rules that makes a level
// unwinnable (or wins it differently) is seen at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "engine/tracks/PathFollower.h"
#include "game/core/ConstantValues.h"
#include "game/trains/TrainEngine.h"
#include "game/trains/TrainHandler.h"
#include "tools/harness/GameHarness.h"

namespace game {
namespace {

using Kind = HarnessEvent::Kind;

// The taps are parted by spaces, and a long order is several string literals that the language
// joins with nothing between them. A literal that goes on in the next one must therefore end in a
// space: without it "w3:Green" and "w0:Blue" would become one tap whose colour is "Greenw0:Blue",
// which no train has.
struct Order {
    int level;
    // The trains tapped, one after another: "1:Red" the red train at the head of trail 1,
    // "w0:Red" the red train waiting in place 0 of the waiting path.
    const char* taps;
};

// Also true when no engine is active, since none_of holds for an empty list. Trains parked on the
// waiting path stay among the active engines and count as still while their followers do not
// follow.
bool AllStill(const GameHarness& harness) {
    const auto& engines = harness.Handler().ActiveEngines();
    return std::none_of(engines.begin(), engines.end(),
                        [](const TrainEngine* train) { return train->Follower()->Follow(); });
}

// Walks the trail's trains from index 0 until the harness gives null, comparing addresses, so
// another train of the same colour is not mistaken for this one. It looks at the whole trail and
// not only its head; Tapped has already asked whether the train can be tapped.
bool IsOnTrail(const GameHarness& harness, const TrainEngine& train, int trail) {
    for (std::size_t k = 0; const TrainEngine* spawned = harness.Train(trail, k); ++k) {
        if (spawned == &train) {
            return true;
        }
    }
    return false;
}

// The train of the tap, standing still to be tapped: at its trail's head or in its place.
TrainEngine* Tapped(const GameHarness& harness, const std::string& tap) {
    const std::size_t colon = tap.find(':');
    const std::string colour = tap.substr(colon + 1);
    const bool waiting = tap.front() == 'w';
    // For "1:Red" the colon is at 1 and the text read is "1". For "w0:Red" the colon is at 2, so
    // two characters from index 1 give "0:", and stoi stops at the colon and returns 0.
    const int at = std::stoi(tap.substr(waiting ? 1 : 0, colon));
    for (TrainEngine* train : harness.Handler().ActiveEngines()) {
        // The waiting state must agree with the tap's form, so "0:Red" cannot pick a red train
        // parked in place 0, nor "w0:Red" one still on trail 0.
        if (!harness.IsTappable(*train) || harness.ColourOf(*train) != colour ||
            train->IsBuffer() != waiting) {
            continue;
        }
        // The number is a place on the waiting path for a "w" tap and a trail for the others.
        if (waiting ? train->WaitingPathIndex() == at : IsOnTrail(harness, *train, at)) {
            return train;
        }
    }
    // Null means no train fits the tap at this moment; the test keeps asking until one does or its
    // wait runs out.
    return nullptr;
}

// True for a loss as well as a win, so a wait stops at either and the checks after it tell which
// came.
bool Ended(const GameHarness& harness) {
    return harness.Count(Kind::Win) > 0 || harness.Count(Kind::GameOver) > 0;
}

TEST(ShippedLevels, EachIsWonByItsOrderOfTaps) {
    const Order orders[] = {
        {1, "0:Red 0:Blue"},
        {2, "0:Red 0:Blue w0:Red 0:Yellow w1:Blue"},
        {3, "1:Blue 0:Red 1:Green 0:Red w1:Green 1:Yellow 0:Blue w0:Blue"},
        {4,
         "0:Green 0:Blue 0:Red 0:Blue 0:Yellow w2:Red w0:Green w3:Blue 0:Green 0:Yellow w3:Green "
         "w0:Blue w2:Red w1:Blue w3:Green"},
        {5,
         "0:Blue 0:Blue 0:Yellow 0:Yellow 0:Red w0:Blue w1:Yellow 0:Blue w0:Yellow 0:Yellow "
         "w1:Blue w2:Yellow"},
        {6, "0:Yellow 0:Red 0:Yellow 0:Blue 0:Blue w1:Red w0:Yellow 0:Red w2:Yellow w3:Blue"},
        {7,
         "0:Yellow 1:Blue 0:Green 1:Green 0:Yellow 1:Red w1:Blue 1:Red w0:Yellow 0:Blue w2:Green "
         "w3:Yellow"},
        {8,
         "0:Yellow 1:Red 0:Blue 1:Green 0:Green 1:Orange w0:Yellow w1:Red 1:Blue w0:Yellow w1:Red "
         "0:Yellow w2:Blue"},
        {9,
         "0:Red 0:Yellow 0:Green 0:Yellow 0:Blue w0:Red 0:Green w3:Blue w2:Yellow w0:Green "
         "w1:Yellow"},
        {10,
         "0:Red 1:Red 0:Yellow 1:Blue 0:Green 1:Green w0:Red w2:Green 0:Orange w1:Blue w0:Red "
         "1:Orange w3:Green w0:Orange"},
        {11,
         "0:Red 1:Blue 2:Yellow 0:Green 1:Green 2:Green 0:Orange w1:Blue w3:Green 2:Orange w0:Red "
         "w2:Yellow 1:Green w1:Blue w0:Yellow"},
        {12,
         "1:Blue 0:Green 1:Orange 0:Yellow 1:Yellow 0:Orange 0:Blue w0:Blue w1:Orange 1:Green "
         "w0:Blue 0:Yellow w3:Orange w2:Yellow 0:Red w1:Green w0:Yellow"},
        {13,
         "0:Green 1:Yellow 0:SkyBlue 1:Red 0:Blue 1:Orange 0:SkyBlue 1:Yellow w0:Green w1:Red "
         "0:Yellow w3:SkyBlue w1:Yellow 0:SkyBlue w2:Blue w0:Green"},
        {14,
         "0:Green 1:Yellow 0:Orange 1:Blue 0:Red w0:Green w2:Orange 1:Red w1:Yellow w3:Blue "
         "0:Orange w0:Green w2:Red 1:Orange w1:Yellow w3:Orange"},
        {15,
         "0:Green 1:Orange 0:Yellow 1:Red 0:SkyBlue 1:Orange 0:Blue w0:Green 0:Red w0:Green "
         "w3:Orange 1:Blue w2:Yellow w3:Blue 1:SkyBlue w1:Orange w0:Green"},
        {16,
         "2:SkyBlue 0:Green 1:Yellow 2:Orange 0:Green 1:Pink w0:SkyBlue w1:Green 2:Yellow "
         "w0:SkyBlue w2:Orange 0:Yellow 0:Green w0:SkyBlue w3:Green 1:Red w0:SkyBlue 2:Blue "
         "w1:Yellow w2:Yellow 1:Green w0:Yellow w3:Red"},
        {17,
         "1:Orange 0:Yellow 1:Yellow 0:Red 1:Green w0:Orange w1:Yellow 0:Blue w2:Red w3:Green "
         "0:Orange w0:Yellow w3:Orange 1:Green w2:Red w1:Blue"},
        {18,
         "1:Red 0:Blue 0:Yellow 0:Orange 0:Blue 1:Green 1:Red w1:Blue 1:SkyBlue 0:SkyBlue w2:Green "
         "0:Green w0:Red"},
        {19,
         "0:Green 1:Black 2:Green 0:Red 1:Blue 2:Pink 0:SkyBlue 1:Pink 2:Blue 0:Yellow w0:Black "
         "2:Orange w1:Red w2:Blue 0:Red w3:SkyBlue w0:Orange"},
        {20,
         "0:Orange 1:Blue 0:Blue 1:Green 0:SkyBlue 1:Black 0:Yellow w0:Orange w1:Blue 1:SkyBlue "
         "w0:Orange w2:Green 0:Red 0:Yellow w0:Orange w3:Yellow 1:Pink w1:SkyBlue w0:Pink 0:Orange "
         "w2:Red w0:Orange"},
        {21,
         "1:Yellow 2:Pink 0:SkyBlue 1:Blue 2:Pink 0:Yellow 1:Orange 2:Black 0:Pink 1:Red 1:Orange "
         "w0:Pink w1:Yellow 0:Green w2:Black w0:Black"},
        {22,
         "1:Blue 0:SkyBlue 1:Red 0:Orange w0:Blue 0:Red 1:Blue 1:Green w0:Blue 0:Yellow w1:SkyBlue "
         "w3:Orange 1:Orange 0:Blue w1:SkyBlue 0:Green w3:Orange w2:Red 0:Blue w0:Yellow w1:Green"},
        {23,
         "1:Blue 1:SkyBlue 2:Pink 1:Red 0:Pink 0:SkyBlue w1:Pink 0:Orange 1:Blue 2:Pink w0:Pink "
         "0:Red 2:Black 2:Orange w2:SkyBlue 1:Green 1:Orange 2:Yellow w0:Green"},
        {24,
         "0:Green 1:Pink 0:Yellow 1:Yellow 0:Red 1:Green 0:Black 1:Pink 0:Yellow 1:SkyBlue "
         "w0:Yellow 0:Blue 0:Green w1:Red w3:Black 1:Orange w1:Red w1:Red 1:Yellow w2:Green "
         "w0:Blue"},
        {25,
         "0:Yellow 2:Green 1:Green 0:Pink 2:SkyBlue 1:Pink 0:Red 2:Yellow 1:Blue 0:Pink 0:Red "
         "1:Blue 0:Pink 0:Pink w0:Green w1:Green 1:Orange w2:SkyBlue w3:Red"},
        {26,
         "1:Pink 0:Green 1:Pink 1:Green 0:Blue 0:Orange w1:Blue w0:Green 0:SkyBlue 0:Red 1:Green "
         "0:Red 1:Black 0:Yellow w0:Green w1:Black"},
        {27,
         "0:Red w0:Red 2:Orange 1:Orange 2:Orange w0:Red w1:Orange 2:Yellow 0:Black 1:Green 0:Blue "
         "0:Green w0:Yellow w3:Green 2:Black 0:Orange w2:Orange w0:Black 1:Blue 1:Pink w0:Blue "
         "w2:Orange 1:SkyBlue w1:Black 2:Blue"},
        {28,
         "2:Yellow 1:Green 0:Red 1:Pink 0:SkyBlue w1:Pink 2:Pink 1:Yellow 2:Orange w1:Pink 1:Blue "
         "w0:Red 0:Orange 1:SkyBlue 2:SkyBlue 0:Red w2:SkyBlue w0:SkyBlue 0:Black 0:Orange 1:Black "
         "w2:SkyBlue w3:Red 0:Green w1:Blue 1:Yellow"},
        {29,
         "2:Orange 1:Blue 0:Red w0:Orange 1:SkyBlue 1:Yellow 0:Blue 2:Red 2:Pink 2:Blue 0:SkyBlue "
         "2:Orange w0:Red 1:Green 1:Red 1:Pink w0:Green 2:Blue 1:SkyBlue w0:SkyBlue 2:Black "
         "w0:Black 2:Pink"},
        {30,
         "1:Pink 2:Green 0:Orange 1:Black 2:Blue 0:Black 1:Green 2:Orange 0:SkyBlue 2:Red w0:Pink "
         "1:SkyBlue w1:Black 0:SkyBlue w2:Black 2:Black 0:Green w3:Green w0:SkyBlue 0:Red 1:Yellow "
         "w3:Green 2:SkyBlue w3:Green w2:Black 0:Pink w0:Red w1:SkyBlue"},
    };
    // Raising MaxLevel without adding a row here fails at once, before any level is played.
    ASSERT_EQ(std::size(orders), static_cast<std::size_t>(ConstantValues::MaxLevel));
    for (const Order& order : orders) {
        SCOPED_TRACE("level " + std::to_string(order.level));
        // A new harness for each level, so that the events counted below belong to this level
        // alone.
        GameHarness harness(RAILBOX_ASSETS_DIR);
        std::string refusal;
        // An ASSERT leaves the whole test, so the levels after a failing one are not played; the
        // EXPECTs at the end of the loop let it go on.
        ASSERT_TRUE(harness.Enter(order.level, &refusal)) << refusal;
        std::istringstream taps(order.taps);
        for (std::string tap; taps >> tap;) {
            SCOPED_TRACE(tap);
            TrainEngine* train = nullptr;
            ASSERT_TRUE(harness.RunUntil(
                [&] {
                    // Set afresh on each call, and looked up only while every train stands still,
                    // so a tap never lands in the middle of another train's move.
                    train = Ended(harness) || !AllStill(harness) ? nullptr : Tapped(harness, tap);
                    // An early end also stops the wait, so it is reported by the next check and
                    // not as a wait that ran out.
                    return Ended(harness) || train;
                },
                60));
            // Past this line the wait can only have ended by finding a train, so the pointer is
            // not null when it is tapped.
            ASSERT_FALSE(Ended(harness)) << "the level ended before this tap";
            harness.Tap(*train);
            // The player waits until the train has gone or waits on the waiting path.
            ASSERT_TRUE(harness.RunUntil(
                [&] {
                    const auto& engines = harness.Handler().ActiveEngines();
                    // The pointer is only compared here. Once the train has left the list, the
                    // condition below takes "gone" first and does not call into it.
                    const bool gone =
                        std::find(engines.begin(), engines.end(), train) == engines.end();
                    // The last tap may end the level during this wait. Otherwise all the trains
                    // must be still, not just the tapped one: in level 2 "0:Red" is over once red
                    // is parked, and "w0:Red" later finds it in place 0.
                    return Ended(harness) ||
                           ((gone || (train->IsBuffer() && !train->Follower()->Follow())) &&
                            AllStill(harness));
                },
                120));
        }
        // The win may come only after the last train has settled, so the level gets more time to
        // end.
        ASSERT_TRUE(harness.RunUntil([&] { return Ended(harness); }, 60));
        // Exactly one, so a win raised twice fails too.
        EXPECT_EQ(harness.Count(Kind::Win), 1);
        EXPECT_EQ(harness.Count(Kind::GameOver), 0);
        EXPECT_EQ(harness.Handler().TrainCountInLevel(), 0);
        // The message is evaluated only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(harness.Errors().empty()) << harness.Errors().front();
    }
}

}  // namespace
}  // namespace game
