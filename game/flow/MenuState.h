// MenuState: the menu screen with play and settings; reached only by the home step.
#pragma once

#include "game/flow/IState.h"

namespace game {

class MenuView;
class StateMachine;

class MenuState final : public IState {
public:
    explicit MenuState(StateMachine& stateMachine) : stateMachine_(stateMachine) {}

    void Enter() override;
    void Exit() override;

private:
    void ShowSettings();
    void PlayClick();
    MenuView& View();

    StateMachine& stateMachine_;
    MenuView* view_ = nullptr;
};

}  // namespace game
