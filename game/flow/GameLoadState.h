// GameLoadState: loads the game scene behind the loading screen and enters gameplay
// when the loading bar has run. Leaving the state stops its bar, so a bar never enters gameplay
// from another state.
#pragma once

#include "game/flow/IPayLoadedState.h"
#include "game/flow/LoadDurationValue.h"

namespace game {

class EntryPoint;
class GameLoadView;
class StateMachine;

class GameLoadState final : public IPayLoadedState<LoadDurationValue> {
public:
    explicit GameLoadState(StateMachine& stateMachine) : stateMachine_(stateMachine) {}

    void Enter(LoadDurationValue durationValue) override;
    void Exit() override;

    // The map of the stored level becomes the entry point's map (a number that names no level
    // is stored as 1 first); the next level's map, if that level exists, is prefetched hidden.
    static void SpawnMap(EntryPoint& entryPoint);
    static void SpawnNextMap(EntryPoint& entryPoint);

private:
    void Initialize(LoadDurationValue durationValue);
    void LoadingComplete();
    GameLoadView& View();

    StateMachine& stateMachine_;
    GameLoadView* view_ = nullptr;
};

}  // namespace game
