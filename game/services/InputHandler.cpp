/*
 * Empties the subscriber lists of the three pointer events in one call.
 */
#include "game/services/InputHandler.h"

namespace game {

void InputHandler::Reset() {
    ONPointerDown.Clear();
    ONPointerMove.Clear();
    ONPointerUp.Clear();
}

}  // namespace game
