// Booster event records: what the boosters tell the gameplay screen, pop-ups and state.
#pragma once

#include <string>

#include "game/core/EventBus.h"

namespace game {

struct BusterVipActivateEvent : IEvent {
    explicit BusterVipActivateEvent(std::string message) : Message(std::move(message)) {}
    const std::string Message;
};

struct BusterVipApplyEvent : IEvent {};

struct BusterVipTextEvent : IEvent {
    BusterVipTextEvent(int value, bool isLocked) : Value(value), IsLocked(isLocked) {}
    const int Value;
    const bool IsLocked;
};

struct BusterAddMaxActivateEvent : IEvent {};

struct BusterAddMaxTextEvent : IEvent {
    BusterAddMaxTextEvent(int value, bool isLocked) : Value(value), IsLocked(isLocked) {}
    const int Value;
    const bool IsLocked;
};

}  // namespace game
