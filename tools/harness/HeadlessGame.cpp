/*
 * Runs the whole game over in-memory preferences on a fixed-step clock: construction fills the
 * preferences and registers components, Boot loads the first scene, and only after that can
 * Machine reach the state machine held by the bootstrapper.
 */
#include "tools/harness/HeadlessGame.h"

#include <utility>

#include "engine/core/SceneManager.h"
#include "game/flow/Game.h"
#include "game/flow/GameBootstrapper.h"
#include "game/flow/GameComponents.h"
#include "tools/harness/VirtualClock.h"

namespace game {

HeadlessGame::HeadlessGame(std::filesystem::path assets, const Stored& stored,
                           std::string deviceVersion)
    : resources_(std::move(assets)),
      device_(std::move(deviceVersion)),
      runtime_(resources_, preferences_, device_) {
    // Done before Boot, so the game finds these values when it starts.
    if (stored) {
        stored(preferences_);
    }
    RegisterGameComponents(runtime_.Components(), runtime_.Physics());
}

bool HeadlessGame::Boot(std::string* error) {
    return runtime_.Scenes().LoadSceneNow(kFirstScene, error);
}

StateMachine& HeadlessGame::Machine() const {
    return GameBootstrapper::Instance()->GetGame().GetStateMachine();
}

void HeadlessGame::Run(float seconds) {
    VirtualClock::Run([this] { runtime_.Step(); }, seconds);
}

}  // namespace game
