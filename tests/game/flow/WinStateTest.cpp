// The win state on the booted game: a won level's result stored before the pop-up is seen, the
// coins paid, and Next into gameplay, going round to level 1 only past the last level.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Platform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/TextLabel.h"
#include "game/core/LevelParameters.h"
#include "game/economy/CurrencyRepository.h"
#include "game/economy/ICurrencyService.h"
#include "game/flow/GameplayState.h"
#include "game/flow/WinState.h"
#include "game/ui/WinPopUp.h"
#include "game/world/EntryPoint.h"
#include "tests/support/AssetsCopy.h"
#include "tests/support/BootedGame.h"

namespace game {
namespace {

class WinStateTest : public BootedGame {
protected:
    // Booted into gameplay, with `level` stored; the win is entered as gameplay enters it.
    void WinLevel(int level, int coins) {
        Run(5);
        ASSERT_TRUE(InState<GameplayState>());
        LevelParameters::SetLevelNumber(level);
        EntryPoint* entry = runtime.GetScene().FindObjectOfType<EntryPoint>();
        ASSERT_NE(entry, nullptr);
        Machine().Enter<WinState>(WinEntryPoint{entry, coins});
        Run(0.3f);
    }
    int Coins() {
        return ServiceContainer::Container()
            .Get<ICurrencyService>()
            ->Get(CurrencyType::hard_curr)
            .CurrencyCount();
    }
    std::string Text(const char* path) {
        return View<WinPopUp>().Object().Find(path)->GetComponent<engine::TextLabel>()->Text();
    }
};

TEST_F(WinStateTest, AWinIsStoredAndPaidBeforeThePopUpAndNextPlaysTheNextLevel) {
    const int before = Coins();
    WinLevel(1, 25);
    EXPECT_EQ(LevelParameters::LevelNumber(), 2) << "stored on entering, before Next";
    EXPECT_TRUE(View<WinPopUp>().IsOpen());
    EXPECT_EQ(Text("Panel/Title"), "LEVEL 1 COMPLETED!");
    EXPECT_EQ(Text("Panel/Coins/Count"), "x25");
    EXPECT_EQ(Coins(), before + 25);
    EXPECT_EQ(preferences.GetInt("currency_amount_hard_curr", -1), before + 25);

    View<WinPopUp>().OnNext();
    EXPECT_TRUE(InState<GameplayState>());
    EXPECT_FALSE(View<WinPopUp>().IsOpen());
    EXPECT_EQ(LevelParameters::LevelNumber(), 2);
}

TEST_F(WinStateTest, PastTheLastLevelNextGoesRoundToTheFirst) {
    WinLevel(30, 10);
    EXPECT_EQ(LevelParameters::LevelNumber(), 31);
    EXPECT_EQ(Text("Panel/Title"), "LEVEL 30 COMPLETED!");
    View<WinPopUp>().OnNext();
    EXPECT_EQ(LevelParameters::LevelNumber(), 1);
    EXPECT_TRUE(InState<GameplayState>());
}

TEST_F(WinStateTest, TheLastLevelItselfIsPlayed) {
    WinLevel(29, 10);
    View<WinPopUp>().OnNext();
    EXPECT_EQ(LevelParameters::LevelNumber(), 30);
}

TEST_F(WinStateTest, AWinWhosePayIsNotStoredLeavesTheLevelUnwon) {
    // As a process killed between the two writes: the level must not be stored as won without
    // its coins, which no later launch would pay.
    preferences.FailWritesOf("currency_amount_hard_curr");
    const int storedCoins = preferences.GetInt("currency_amount_hard_curr", -1);
    WinLevel(4, 25);
    EXPECT_EQ(preferences.GetInt("actual_level_number", -1), 4);
    EXPECT_EQ(preferences.GetInt("currency_amount_hard_curr", -1), storedCoins);
}

// The assets with a win pop-up that cannot be built, made before the game boots on them.
struct BrokenWinPopUpAssets {
    BrokenWinPopUpAssets() {
        std::ofstream(assets.Root() / "Views/WinPopUp.json", std::ios::trunc) << "";
    }
    AssetsCopy assets;
};

// The game's boot refuses such a template; this game boots without that check, as a view that
// fails at the win for any other reason would find it.
class WinWithABrokenPopUp : private BrokenWinPopUpAssets, public BootedGame {
protected:
    WinWithABrokenPopUp() : BootedGame(assets.Root()) {}
};

TEST_F(WinWithABrokenPopUp, TheWinIsStoredAndPaidBeforeThePopUpIsBuilt) {
    Run(5);
    ASSERT_TRUE(InState<GameplayState>());
    const int coins = preferences.GetInt("currency_amount_hard_curr", 0);
    EntryPoint* entry = runtime.GetScene().FindObjectOfType<EntryPoint>();
    ASSERT_NE(entry, nullptr);
    EXPECT_THROW(Machine().Enter<WinState>(WinEntryPoint{entry, 25}), std::exception);
    EXPECT_EQ(LevelParameters::LevelNumber(), 2);
    EXPECT_EQ(preferences.GetInt("currency_amount_hard_curr", -1), coins + 25);
}

}  // namespace
}  // namespace game
