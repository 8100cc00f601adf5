/*
 * Builds the one service registry on the first Container call.
 */
#include "game/core/ServiceContainer.h"

namespace game {

ServiceContainer& ServiceContainer::Container() {
    static ServiceContainer container;
    return container;
}

}  // namespace game
