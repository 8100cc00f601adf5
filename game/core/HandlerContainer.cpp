/*
 * Builds the one handler registry on the first Container call.
 */
#include "game/core/HandlerContainer.h"

namespace game {

HandlerContainer& HandlerContainer::Container() {
    static HandlerContainer container;
    return container;
}

}  // namespace game
