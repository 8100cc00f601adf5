// A pop-up's buttons on the booted game, pressed where the screen shows them: while the pop-up
// is still appearing a press there presses nothing (a finger meant for the level lands on it),
// and once it has appeared the same press works.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "game/flow/GameplayState.h"
#include "game/flow/WinState.h"
#include "game/ui/LosePopUp.h"
#include "game/ui/PopUpView.h"
#include "game/ui/WinPopUp.h"
#include "tests/support/PlayedGame.h"

namespace game {
namespace {

constexpr float kEarly = 0.1f;
constexpr float kVideoLoad = 2;

class PopUpInputGuard : public PlayedGame {
protected:
    engine::Button& Button(BaseView& view, const char* path) {
        return *view.Object().Find(path)->GetComponent<engine::Button>();
    }
};

TEST_F(PopUpInputGuard, TheLosePopUpsContinueAndRestartTakeNoPressUntilItHasAppeared) {
    Play(1);
    Run(kVideoLoad);
    Lose();
    LosePopUp& popUp = View<LosePopUp>();
    Run(kEarly);
    PressOnScreen(Button(popUp, "Panel/Continue"));
    PressOnScreen(Button(popUp, "Panel/Restart"));
    Run(1);
    EXPECT_FALSE(VideoShown()) << "no video at a press during the scale-in";
    EXPECT_FALSE(popUp.IsWaitingForVideo());
    EXPECT_TRUE(popUp.IsOpen()) << "nor a restart";

    Lose();
    Run(kPopUpAppears);
    EXPECT_TRUE(popUp.TakesPresses());
    PressOnScreen(Button(popUp, "Panel/Continue"));
    EXPECT_TRUE(popUp.IsWaitingForVideo()) << "the same press once it has appeared";
}

TEST_F(PopUpInputGuard, TheWinPopUpsNextTakesNoPressUntilItHasAppeared) {
    Play(1);
    WinPopUp& popUp = View<WinPopUp>();
    ASSERT_TRUE(TapTrainsUntil([&] { return popUp.IsOpen(); }, 120));
    Run(kEarly);
    EXPECT_FALSE(popUp.TakesPresses());
    PressOnScreen(Button(popUp, "Panel/Next"));
    Run(0.5f);
    EXPECT_TRUE(InState<WinState>()) << "still on the win pop-up";

    PressOnScreen(Button(popUp, "Panel/Next"));
    Run(1);
    EXPECT_TRUE(InState<GameplayState>());
}

}  // namespace
}  // namespace game
