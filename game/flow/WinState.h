// WinState: a level won. Its result is made permanent on entering (the stored level moves on,
// the coins are paid, the next map shown), before the player sees the pop-up, so closing the
// game on the pop-up keeps it; Next enters gameplay for the new level.
#pragma once

#include "game/flow/IPayLoadedState.h"
#include "game/flow/WinEntryPoint.h"

namespace game {

class ISoundService;
class StateMachine;
class WinPopUp;

class WinState final : public IPayLoadedState<WinEntryPoint> {
public:
    WinState(StateMachine& stateMachine, ISoundService& soundService)
        : stateMachine_(stateMachine), soundService_(soundService) {}

    void Enter(WinEntryPoint winEntryPoint) override;
    void Exit() override;

private:
    void NextClick();
    WinPopUp& View();

    StateMachine& stateMachine_;
    ISoundService& soundService_;
    WinPopUp* view_ = nullptr;
};

}  // namespace game
