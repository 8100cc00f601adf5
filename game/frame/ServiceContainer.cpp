/*
 * Creates the services' single registry when first asked, then hands out that one.
 */
#include "game/frame/ServiceContainer.h"

namespace game {

ServiceContainer& ServiceContainer::Container() {
    static ServiceContainer container;
    return container;
}

}  // namespace game
