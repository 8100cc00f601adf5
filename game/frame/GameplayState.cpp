/*
 * Marks the state active from Enter until Exit, nothing more.
 */
#include "game/frame/GameplayState.h"

namespace game {

void GameplayState::Enter() {
    isActive_ = true;
}

void GameplayState::Exit() {
    isActive_ = false;
}

}  // namespace game
