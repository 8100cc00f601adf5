// Train event records: what a train tells the train handler.
#pragma once

#include "game/core/EventBus.h"

namespace game {

class TrainEngine;

// The train events carry a plain pointer and own nothing, so a handler that keeps the train must
// mind its lifetime itself.
struct TrainMoveRequestEvent : IEvent {
    explicit TrainMoveRequestEvent(TrainEngine* train) : Train(train) {}
    TrainEngine* const Train;
};

struct TrainReadyForGameplayEvent : IEvent {
    explicit TrainReadyForGameplayEvent(TrainEngine* train) : Train(train) {}
    TrainEngine* const Train;
};

struct TrainEndPathEvent : IEvent {
    explicit TrainEndPathEvent(TrainEngine* train) : Train(train) {}
    TrainEngine* const Train;
};

// Carries no train, so a handler cannot tell from the event which one stopped.
struct TrainStoppedEvent : IEvent {};

struct OpenBackStepEvent : IEvent {};

}  // namespace game
