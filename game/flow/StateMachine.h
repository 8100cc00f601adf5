// StateMachine: the game's states, built once; exactly one is active after start-up.
// Entering a state always exits the active one first, also when it is the same state.
#pragma once

#include <map>
#include <memory>
#include <typeindex>

#include "game/flow/IBaseState.h"
#include "game/flow/IPayLoadedState.h"
#include "game/flow/IState.h"
#include "game/flow/InitialData.h"

namespace game {

class DebugCommands;
class IDebugCommands;
class HandlerContainer;
class IRoutineRunner;
class ServiceContainer;

class StateMachine {
public:
    StateMachine(IRoutineRunner& runner, const InitialData& initialData,
                 ServiceContainer& serviceContainer, HandlerContainer& handlerContainer);
    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;
    ~StateMachine();

    template <class TState>
    void Enter() {
        ChangeState<TState>().Enter();
    }
    template <class TState, class TPayload>
    void Enter(TPayload payload) {
        ChangeState<TState>().Enter(std::move(payload));
    }

    IBaseState* ActiveState() const { return activeState_; }
    // What the debug view is handed; it lives as long as the machine.
    IDebugCommands& GetDebugCommands() const;

    // Throws std::out_of_range for a class that is not in the table; Enter then changes nothing.
    template <class TState>
    TState& GetState() const {
        return static_cast<TState&>(*states_.at(std::type_index(typeid(TState))));
    }

private:
    // The next state is looked up before the active one is exited, so a class missing from the
    // table leaves the machine in its state rather than pointing at a state already exited.
    template <class TState>
    TState& ChangeState() {
        TState& next = GetState<TState>();
        if (activeState_) {
            activeState_->Exit();
        }
        activeState_ = &next;
        return next;
    }
    template <class TState, class... Args>
    void AddState(Args&&... args) {
        states_.emplace(std::type_index(typeid(TState)),
                        std::make_unique<TState>(std::forward<Args>(args)...));
    }

    std::map<std::type_index, std::unique_ptr<IBaseState>> states_;
    IBaseState* activeState_ = nullptr;
    // Handed to the debug view, which lives for the run.
    std::unique_ptr<DebugCommands> debugCommands_;
};

}  // namespace game
