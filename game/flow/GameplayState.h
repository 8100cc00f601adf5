// GameplayState: runs one level from loading to its end. Entering it opens the gameplay screen,
// wires the taps to the tap rules and starts a routine that clears the previous level and builds
// the stored one.
// The level ends won (the win state takes over), lost (the lose pop-up over the stopped level,
// the state still active), or restarted (the state entered again).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"
#include "game/flow/IState.h"
#include "game/level/LevelConfig.h"
#include "game/play/TapRules.h"

namespace game {

class EntryPoint;
class GameplayView;
class IBusterService;
class IEventBus;
class IInputService;
class ISoundService;
class Map;
class StateMachine;
class TrainEngine;
struct BusterAddMaxTextEvent;
struct BusterVipTextEvent;

class GameplayState final : public IState {
public:
    // Continue after a loss: the waiting trains leave a train's gap apart, the overflow train
    // and the others after them.
    static constexpr float kLoadDelay = 0.2f;
    static constexpr float kContinueTrainGap = 0.35f;
    static constexpr float kOverflowTrainDelay = 0.5f;
    static constexpr float kOtherTrainsDelay = 0.7f;
    // How long a tutorial hint takes to fade in or out.
    static constexpr float kTutorFadeDuration = 0.5f;

    // The state machine and the services outlive the state.
    GameplayState(StateMachine& stateMachine, ISoundService& soundService,
                  IBusterService& busterService, IEventBus& eventBus);

    void Enter() override;
    void Exit() override;

    engine::Routine StartOverflowTrain();
    engine::Routine StartAllTrains(std::vector<TrainEngine*> trains);

    // Ends the level being played as won, as its last train home would; the debug view's
    // button. Nothing while no level is built.
    void CompleteLevel();

    // Why the stored level could not be played, empty while it could.
    const std::string& Refusal() const { return refusal_; }

private:
    GameplayView& View();
    engine::Routine LoadLevelRoutine();
    // A booster button pressed: ignored while the level loads.
    template <class TBuster>
    void UseBooster();
    void LevelComplete();
    void LevelLose();
    void RestartClick();
    // The level is left for the menu, reported as a leave.
    void HomeClick();
    void ShowSettings();
    void ContinueLevel();
    // A level that cannot be played, already logged: told to the player, who is sent to the
    // menu.
    void RefuseLevel(const std::string& refusal);
    engine::Routine ContinueLevelRoutine();
    // Ends the continue's routines that are still running.
    void StopContinue();
    // The tutorial's moments: the first train ready, the first start, the first train home, and
    // every later start. A map without a tutor shows nothing.
    void OnReadyGameplayTutor(Map& map);
    void OnMoveTutor(Map& map);
    void OnReturnToPoolTutor(Map& map);
    void OnMove2Tutor(Map& map);
    void UpdateTextForBusterVip(const BusterVipTextEvent& e);
    void UpdateTextForBusterAddMax(const BusterAddMaxTextEvent& e);

    StateMachine& stateMachine_;
    ISoundService& soundService_;
    IBusterService& busterService_;
    IEventBus& eventBus_;
    TapRules tapRules_;
    // The registry's, taken on each Enter.
    IInputService* inputService_ = nullptr;
    GameplayView* view_ = nullptr;
    // The scene's entry point and its current map: they live with the level scene, which lives
    // for the run.
    EntryPoint* entryPoint_ = nullptr;
    Map* map_ = nullptr;
    engine::RoutineHandle loadLevelRoutine_;
    // The continue's routines, stopped when the state is left so a restart meets none.
    std::vector<engine::RoutineHandle> continueRoutines_;
    LevelConfig levelConfig_;
    std::string refusal_;
};

}  // namespace game
