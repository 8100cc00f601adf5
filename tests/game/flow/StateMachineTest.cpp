// The state machine of the booted game: entering a state exits the active one exactly once,
// also when the state entered is the same one or is not in the table.
#include <stdexcept>

#include "game/flow/GameLoadState.h"
#include "game/flow/MenuState.h"
#include "game/ui/GameLoadView.h"
#include "game/ui/MenuView.h"
#include "tests/support/BootedGame.h"

namespace game {
namespace {

// Never put in the table.
class UnknownState final : public IState {
public:
    void Enter() override { isActive_ = true; }
    void Exit() override { isActive_ = false; }
};

using StateChanges = BootedGame;

TEST_F(StateChanges, EnteringTheActiveStateAgainExitsItFirst) {
    int menuCloses = 0;
    View<MenuView>().OnClose.Subscribe([&](BaseView&) { ++menuCloses; });
    Machine().Enter<MenuState>();
    Machine().Enter<MenuState>();
    EXPECT_EQ(menuCloses, 1);
    EXPECT_TRUE(InState<MenuState>());
    EXPECT_TRUE(View<MenuView>().IsOpen());
}

// The failed Enter changes nothing, so the state left later is exited then, once.
TEST_F(StateChanges, EnteringAStateNotInTheTableFailsAndLeavesTheActiveStateAsItWas) {
    ASSERT_TRUE(InState<GameLoadState>());
    int loadingCloses = 0;
    View<GameLoadView>().OnClose.Subscribe([&](BaseView&) { ++loadingCloses; });

    EXPECT_THROW(Machine().Enter<UnknownState>(), std::out_of_range);
    EXPECT_TRUE(InState<GameLoadState>());
    EXPECT_TRUE(Machine().ActiveState()->IsActive()) << "the active state was not exited";
    EXPECT_EQ(loadingCloses, 0);

    Machine().Enter<MenuState>();
    EXPECT_EQ(loadingCloses, 1) << "the loading state is exited once";
    EXPECT_FALSE(Machine().GetState<GameLoadState>().IsActive());
    EXPECT_TRUE(InState<MenuState>());
}

}  // namespace
}  // namespace game
