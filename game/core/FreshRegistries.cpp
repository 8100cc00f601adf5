/*
 * Clears the service and handler registries in one shared step; only their entries go, the
 * registered objects are not destroyed.
 */
#include "game/core/FreshRegistries.h"

#include "game/core/HandlerContainer.h"
#include "game/core/ServiceContainer.h"

namespace game {

FreshRegistries::FreshRegistries() {
    Empty();
}

FreshRegistries::~FreshRegistries() {
    Empty();
}

void FreshRegistries::Empty() {
    ServiceContainer::Container().Reset();
    HandlerContainer::Container().Reset();
}

}  // namespace game
