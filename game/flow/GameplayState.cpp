/*
 * Runs an attempt at a level from loading to a win, a loss, a restart or the way back to the menu.
 * Enter connects the view and the input and starts LoadLevelRoutine, which clears the last level,
 * waits, loads the config and connects the entry point's events to the methods here. Those events
 * lead to WinState, the lose pop-up or the tutorial hints. While loadLevelRoutine_ is set the
 * level is not built yet, and boosters and CompleteLevel are held back. Exit disconnects the input
 * and stops what a continue has started.
 */
#include "game/flow/GameplayState.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "game/core/EventBus.h"
#include "game/core/HandlerContainer.h"
#include "game/core/IRoutineRunner.h"
#include "game/core/LevelParameters.h"
#include "game/core/ServiceContainer.h"
#include "game/core/events/BusterEvents.h"
#include "game/flow/MenuState.h"
#include "game/flow/StateMachine.h"
#include "game/flow/WinState.h"
#include "game/level/LevelConfigLoader.h"
#include "game/play/AddCountMaxTrainsBuster.h"
#include "game/play/IBusterService.h"
#include "game/play/IInputService.h"
#include "game/play/TapRules.h"
#include "game/play/VipTrainBuster.h"
#include "game/services/IInputHandler.h"
#include "game/services/ISoundService.h"
#include "game/targeting/GameAnalytic.h"
#include "game/trains/TrainEngine.h"
#include "game/trains/WaitingPathController.h"
#include "game/ui/GameplayView.h"
#include "game/ui/IViewContainer.h"
#include "game/ui/LosePopUp.h"
#include "game/ui/MessagePopUp.h"
#include "game/ui/SettingsPopUp.h"
#include "game/ui/Tutor.h"
#include "game/world/EntryPoint.h"
#include "game/world/Map.h"

namespace game {
namespace {

IViewContainer& Views() {
    return *ServiceContainer::Container().Get<IViewContainer>();
}

constexpr const char* kNoEntryPoint = "the level scene has no entry point";

IRoutineRunner& Runner() {
    return *ServiceContainer::Container().Get<IRoutineRunner>();
}

// The hint groups of the tutorial levels' maps, as the gameplay state shows them.
enum TutorGroup { kTapHint = 0, kLoadHint = 1, kHomeHint = 2 };

// Does nothing for a null map or a map without a Tutor, so the handlers below can call it on every
// level, tutorial or not.
void FadeTutor(Map* map, TutorGroup group, bool shown) {
    if (Tutor* tutor = map ? map->Object().GetComponent<Tutor>() : nullptr) {
        tutor->SetActive(group, shown, GameplayState::kTutorFadeDuration);
    }
}

void HideTutor(Map* map) {
    if (Tutor* tutor = map ? map->Object().GetComponent<Tutor>() : nullptr) {
        tutor->HideAll();
    }
}

GameAnalytic& Analytics() {
    return *ServiceContainer::Container().Get<GameAnalytic>();
}

}  // namespace

GameplayState::GameplayState(StateMachine& stateMachine, ISoundService& soundService,
                             IBusterService& busterService, IEventBus& eventBus)
    : stateMachine_(stateMachine),
      soundService_(soundService),
      busterService_(busterService),
      eventBus_(eventBus),
      tapRules_(&busterService) {}

GameplayView& GameplayState::View() {
    if (!view_) {
        view_ = &Views().GetView<GameplayView>(true);
    }
    return *view_;
}

void GameplayState::Enter() {
    isActive_ = true;
    // Runs on a restart too, since RestartClick enters this same state again.
    Analytics().LevelStart();
    // Made before any booster can be used, so its subscriptions are there first.
    Views().GetView<MessagePopUp>(true);
    View().Show(
        eventBus_, [this] { ShowSettings(); }, [this] { RestartClick(); },
        [this] { UseBooster<VipTrainBuster>(); },
        [this] { UseBooster<AddCountMaxTrainsBuster>(); });
    inputService_ = ServiceContainer::Container().Get<IInputService>();
    inputService_->Initialize(*HandlerContainer::Container().Get<IInputHandler>());
    // Exit removes this with the same object and method pair. Left in place, it would be joined by
    // a second one on the next Enter, and one tap could be handled twice.
    inputService_->ONContentClick.Subscribe({&tapRules_, &TapRules::OnInputClicked});
    // A load still waiting from an earlier entry is stopped, so that two routines do not build the
    // level one over the other.
    if (loadLevelRoutine_) {
        Runner().StopRoutine(loadLevelRoutine_);
        loadLevelRoutine_ = {};
    }
    // Empty on the first entry; later it is the last attempt's entry point, which is stopped here
    // before the new load begins.
    if (entryPoint_) {
        entryPoint_->StopLevel();
    }
    loadLevelRoutine_ = Runner().StartRoutine(LoadLevelRoutine());
}

engine::Routine GameplayState::LoadLevelRoutine() {
    if (entryPoint_) {
        entryPoint_->ClearLevel();
        // A restart plays on the same map, whose hints would still show the last attempt.
        HideTutor(entryPoint_->Map());
    }
    // Looked up again for each load, because the scene may have been replaced since the last
    // attempt.
    entryPoint_ = engine::Platform::Scenes().GetScene().FindObjectOfType<EntryPoint>();
    co_await engine::WaitSeconds{kLoadDelay};
    // Cleared after the wait, when Enter has long stored the handle. From here to the end the
    // routine does not pause again, so a button press finds either a load under way or a finished
    // attempt at building the level.
    loadLevelRoutine_ = {};
    const int level = LevelParameters::LevelNumber();
    LevelConfigLoader::Result loaded = LevelConfigLoader(engine::Platform::Resources()).Load(level);
    if (!loaded || !entryPoint_) {
        // A missing entry point wins over a bad config: when both are wrong, kNoEntryPoint is the
        // text reported.
        const std::string refusal = entryPoint_ ? loaded.Refusal : kNoEntryPoint;
        engine::Log::Error(refusal);
        RefuseLevel(refusal);
        co_return;
    }
    // The entry point logs its own refusal.
    std::string refusal;
    if (!entryPoint_->Initialize(*loaded.Config, &refusal)) {
        RefuseLevel(refusal);
        co_return;
    }
    refusal_.clear();
    // Copied because `loaded` ends with this routine, while LevelComplete needs the config's
    // MoneyCount later.
    levelConfig_ = *loaded.Config;
    const EventHandler<BusterVipTextEvent> vipText{this, &GameplayState::UpdateTextForBusterVip};
    const EventHandler<BusterAddMaxTextEvent> addMaxText{this,
                                                         &GameplayState::UpdateTextForBusterAddMax};
    // Exit leaves these two subscribed, so each load takes the old ones off first; otherwise every
    // restart would add another pair and update the same text once more.
    eventBus_.Unsubscribe(vipText);
    eventBus_.Unsubscribe(addMaxText);
    eventBus_.Subscribe(vipText);
    eventBus_.Subscribe(addMaxText);
    // Comes after the subscriptions, so that a text event raised during this call already reaches
    // the view.
    busterService_.InitializeForLevel(entryPoint_);
    GameplayView* view = &View();
    entryPoint_->AddListeners(
        {this, &GameplayState::LevelComplete}, {this, &GameplayState::LevelLose},
        [view](int count, int max) { view->UpdateCountTrains(count, max); },
        {this, &GameplayState::OnMoveTutor}, {this, &GameplayState::OnReturnToPoolTutor},
        {this, &GameplayState::OnMove2Tutor}, {this, &GameplayState::OnReadyGameplayTutor});
    map_ = entryPoint_->Map();
    if (map_) {
        View().SetColorLevelText(map_->LevelTextColor);
    }
    WaitingPathController* waiting = map_ ? map_->WaitingPathController : nullptr;
    // The map may be gone by the time of a press: its handle tells.
    const engine::ObjectHandle waitingObject =
        waiting ? waiting->Object().Handle() : engine::ObjectHandle{};
    View().WatchLevel(waiting, [waiting, waitingObject] {
        if (waitingObject.Alive() && waiting->addWaitingPathObj) {
            TapRules::BuyExtraPlace(*waiting->addWaitingPathObj);
        }
    });
}

void GameplayState::RefuseLevel(const std::string& refusal) {
    // map_ may still hold the last level that could be played, so this text is what tells
    // CompleteLevel that the latest one was not built. It stays until a load succeeds.
    refusal_ = refusal;
    stateMachine_.Enter<MenuState>();
    // The log names the file and the field; the player is told which level.
    Views().GetView<MessagePopUp>(true).Show(
        "Level " + std::to_string(LevelParameters::LevelNumber()) + " cannot be played", true);
}

template <class TBuster>
void GameplayState::UseBooster() {
    // Until the level is built the boosters would be used on the cleared one, and a use paid for
    // there would be lost with it.
    if (!loadLevelRoutine_) {
        busterService_.TryActivateBuster<TBuster>();
    }
}

void GameplayState::LevelComplete() {
    Analytics().LevelComplete();
    // The reward comes from the config copied at load time, so the file is not read again here.
    stateMachine_.Enter<WinState>(WinEntryPoint{entryPoint_, levelConfig_.MoneyCount});
}

// Ignored unless a level is in play: the state is active, no load is waiting, the last load was
// not refused, and there is an entry point and a map. It then takes the same way as a real win,
// analytics included.
void GameplayState::CompleteLevel() {
    if (isActive_ && !loadLevelRoutine_ && refusal_.empty() && entryPoint_ && map_) {
        LevelComplete();
    }
}

void GameplayState::LevelLose() {
    // Lost again while a continue still sends trains off: what it had left would move the lost
    // level on under the pop-up, ahead of the next continue's payment.
    StopContinue();
    if (entryPoint_) {
        entryPoint_->StopTrains();
    }
    // A loss does not change the state: gameplay stays active under the pop-up, so that
    // ContinueLevel can go on with the same level and the same trains.
    Views().GetView<LosePopUp>(true).Show(
        LevelParameters::LevelNumber(), [this] { ContinueLevel(); }, [this] { RestartClick(); });
    soundService_.PlaySound(SoundType::Lose);
}

void GameplayState::RestartClick() {
    // A restart can come from the gameplay view, the settings or the lose pop-up; hiding the
    // pop-up here covers whichever was used.
    Views().GetView<LosePopUp>(true).Hide();
    Analytics().LevelAbandoned();
    stateMachine_.Enter<GameplayState>();
}

void GameplayState::HomeClick() {
    Analytics().LevelLeave();
    stateMachine_.Enter<MenuState>();
}

void GameplayState::ShowSettings() {
    // Home leaves for the menu; it never counts as a win.
    Views().GetView<SettingsPopUp>(true).Show([this] { HomeClick(); }, [this] { RestartClick(); });
}

void GameplayState::ContinueLevel() {
    // A continue runs as three routines, this one and the two it starts. All the handles go into
    // continueRoutines_ so that StopContinue can end them together.
    continueRoutines_.push_back(Runner().StartRoutine(ContinueLevelRoutine()));
    Views().GetView<LosePopUp>(true).Hide();
}

// Sends the waiting trains off one at a time with a pause of kContinueTrainGap after each. The two
// routines started first keep their own delays: one brings the overflow train into the waiting
// path, the other hands the same list to the entry point. Without a map or a waiting path the list
// is empty, and the loop does nothing.
engine::Routine GameplayState::ContinueLevelRoutine() {
    WaitingPathController* waiting = map_ ? map_->WaitingPathController : nullptr;
    std::vector<TrainEngine*> trains;
    if (waiting) {
        trains = waiting->Trains();
    }
    // Null entries have to go before the sort, whose comparison reads the position of both trains.
    std::erase(trains, nullptr);
    // Rightmost first.
    std::stable_sort(trains.begin(), trains.end(), [](TrainEngine* a, TrainEngine* b) {
        // The larger x goes first: trains at x = 1, 4 and 2 leave in the order 4, 2, 1. Trains at
        // the same x keep the order they had, since the sort is stable.
        return a->GetTransform().Position().x > b->GetTransform().Position().x;
    });
    continueRoutines_.push_back(Runner().StartRoutine(StartOverflowTrain()));
    continueRoutines_.push_back(Runner().StartRoutine(StartAllTrains(trains)));
    for (TrainEngine* train : trains) {
        train->SetBonusType(BonusType::Vip);
        train->Move();
        co_await engine::WaitSeconds{kContinueTrainGap};
    }
}

engine::Routine GameplayState::StartOverflowTrain() {
    co_await engine::WaitSeconds{kOverflowTrainDelay};
    // Read after the delay, not before it, because the map or its overflow train may have changed
    // in the meantime.
    WaitingPathController* waiting = map_ ? map_->WaitingPathController : nullptr;
    if (!waiting || !waiting->OverflowTrain) {
        co_return;
    }
    TrainEngine& overflow = *waiting->OverflowTrain;
    waiting->EnterWaitingPath(overflow);
    overflow.Move();
}

// The list is taken by value so that the routine keeps its own copy through the wait; a reference
// could outlive the caller's list.
engine::Routine GameplayState::StartAllTrains(std::vector<TrainEngine*> trains) {
    co_await engine::WaitSeconds{kOtherTrainsDelay};
    if (entryPoint_) {
        entryPoint_->MoveTrains(trains);
    }
}

// The hint handlers form a chain, each taking away what the one before it showed: this one shows
// group 0, OnMoveTutor swaps 0 for 1, OnReturnToPoolTutor swaps 1 for 2, and OnMove2Tutor removes
// 2.
void GameplayState::OnReadyGameplayTutor(Map&) {
    FadeTutor(map_, kLoadHint, false);
    FadeTutor(map_, kTapHint, true);
}

// Out before in: the tutor shows the next hint once the last one has gone.
void GameplayState::OnMoveTutor(Map& map) {
    FadeTutor(&map, kTapHint, false);
    FadeTutor(&map, kLoadHint, true);
}

void GameplayState::OnReturnToPoolTutor(Map& map) {
    FadeTutor(&map, kLoadHint, false);
    FadeTutor(&map, kHomeHint, true);
}

void GameplayState::OnMove2Tutor(Map& map) {
    FadeTutor(&map, kHomeHint, false);
}

void GameplayState::UpdateTextForBusterVip(const BusterVipTextEvent& e) {
    View().BonusVip.UpdateText(e.Value, e.IsLocked);
}

void GameplayState::UpdateTextForBusterAddMax(const BusterAddMaxTextEvent& e) {
    View().BonusAddCount.UpdateText(e.Value, e.IsLocked);
}

void GameplayState::StopContinue() {
    // Handles stay in the list after their routine has ended, so StopRoutine is called for
    // finished ones as well.
    for (const engine::RoutineHandle routine : continueRoutines_) {
        Runner().StopRoutine(routine);
    }
    continueRoutines_.clear();
}

void GameplayState::Exit() {
    // A continue's routines would otherwise go on moving trains after the state has been left.
    StopContinue();
    busterService_.CancelActiveBuster();
    if (inputService_) {
        inputService_->ONContentClick.Unsubscribe({&tapRules_, &TapRules::OnInputClicked});
        inputService_->ClearListeners();
    }
    isActive_ = false;
    View().Hide();
}

}  // namespace game
