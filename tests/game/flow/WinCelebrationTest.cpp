// The win pop-up's celebration on the booted game: once the pop-up has appeared the reward's
// coins fly to the wallet, which counts up to the stored total as they land, and confetti
// bursts; Next may be pressed while the coins still fly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/fx/UiParticleEmitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/flow/GameplayState.h"
#include "game/ui/WinCelebration.h"
#include "game/ui/WinPopUp.h"
#include "tests/support/PlayedGame.h"

namespace game {
namespace {

// Each test plays level 1 to its win, then steps time on with Run and reads what the open pop-up
// shows.
class WinCelebrationTest : public PlayedGame {
protected:
    void WinLevelOne() {
        Play(1);
        // Read after the level starts and before it is won, so that Coins() less this value is
        // exactly the reward.
        coinsBefore = Coins();
        ASSERT_TRUE(TapTrainsUntil([&] { return View<WinPopUp>().IsOpen(); }, 120));
    }
    WinCelebration& Celebration() { return View<WinPopUp>().Celebration(); }
    std::string Wallet() { return Celebration().WalletCount->Text(); }
    int FlyingCoins() {
        int flying = 0;
        for (engine::RectTransform* coin : Celebration().Coins) {
            // A coin counts only while it and all its parents are active, so closing the pop-up
            // brings the count to zero as well.
            flying += coin->Object().ActiveInHierarchy() ? 1 : 0;
        }
        return flying;
    }

    int coinsBefore = 0;
};

TEST_F(WinCelebrationTest, TheCoinsFlyToTheWalletWhichCountsUpToTheTotalAsTheyLand) {
    WinLevelOne();
    const int total = Coins();
    ASSERT_GT(total, coinsBefore);
    Run(engine::FrameTime::kFixedStep);
    EXPECT_EQ(Wallet(), std::to_string(coinsBefore)) << "the reward is still to come";
    // Holds each new wallet text once, in order, starting with the amount before the reward.
    std::vector<std::string> shown{Wallet()};
    int mostInFlight = 0;
    bool confetti = false;
    for (int frame = 0; frame < 150; ++frame) {
        Run(engine::FrameTime::kFixedStep);
        if (Wallet() != shown.back()) {
            shown.push_back(Wallet());
        }
        mostInFlight = std::max(mostInFlight, FlyingCoins());
        for (engine::UiParticleEmitter* emitter : Celebration().Confetti) {
            confetti = confetti || !emitter->Simulation().Particles().empty();
        }
    }
    EXPECT_GT(mostInFlight, 1) << "one after another, several in the air";
    EXPECT_EQ(FlyingCoins(), 0) << "all landed";
    EXPECT_TRUE(confetti);
    EXPECT_EQ(shown.back(), std::to_string(total));
    // More than two texts means at least one amount was shown between the old count and the total.
    ASSERT_GT(shown.size(), 2u) << "counted up, not set at once";
    for (std::size_t i = 1; i < shown.size(); ++i) {
        // Compared as numbers, since as strings "95" would sort after "105".
        EXPECT_LT(std::stoi(shown[i - 1]), std::stoi(shown[i]));
    }
}

TEST_F(WinCelebrationTest, NextCanBePressedWhileTheCoinsStillFly) {
    WinLevelOne();
    Run(kPopUpAppears + 0.1f);
    // Without a coin in the air at this point, the zero count after the press would prove nothing.
    ASSERT_GT(FlyingCoins(), 0);
    PressOnScreen(*View<WinPopUp>().Object().Find("Panel/Next")->GetComponent<engine::Button>());
    Run(1);
    EXPECT_TRUE(InState<GameplayState>());
    EXPECT_EQ(FlyingCoins(), 0) << "the celebration ends with its pop-up";
}

}  // namespace
}  // namespace game
