// The loading state of the booted game: its bar enters gameplay only while the state is active.
#include "engine/ui/Slider.h"
#include "game/flow/GameLoadState.h"
#include "game/flow/GameplayState.h"
#include "game/flow/MenuState.h"
#include "game/ui/GameLoadView.h"
#include "tests/support/BootedGame.h"

namespace game {
namespace {

using Loading = BootedGame;

// The whole bar takes 0.55 of the nominal 7 s; this is well past it.
constexpr float kPastTheBar = 6;

TEST_F(Loading, LeavingWhileTheBarRunsStopsItAndGameplayIsNotEntered) {
    GameLoadView& view = View<GameLoadView>();
    ASSERT_TRUE(
        VirtualClock::RunUntil([this] { runtime.Step(); }, [&] { return view.IsOpen(); }, 1));
    Run(1);
    const float shown = view.ProgressBar()->Value();
    ASSERT_GT(shown, 0.35f) << "the bar is past its first mark";
    ASSERT_LT(shown, 0.7f);

    Machine().Enter<MenuState>();
    Run(kPastTheBar);
    EXPECT_TRUE(InState<MenuState>()) << "the bar left behind entered gameplay on its own";
    EXPECT_FALSE(Machine().GetState<GameplayState>().IsActive());
    EXPECT_FALSE(view.IsOpen());
    EXPECT_EQ(view.ProgressBar()->Value(), shown) << "the bar stopped where it was";
}

TEST_F(Loading, LeavingBeforeTheSceneHasLoadedStartsNoBar) {
    GameLoadView& view = View<GameLoadView>();
    ASSERT_FALSE(view.IsOpen()) << "the game scene is still loading";
    Machine().Enter<MenuState>();
    Run(kPastTheBar);
    EXPECT_TRUE(InState<MenuState>());
    EXPECT_FALSE(view.IsOpen());
}

}  // namespace
}  // namespace game
