/*
 * Forwards each of a panel's three pointer callbacks to the event of the same name. Subscribing
 * replaces the panel's earlier callbacks; Reset empties the events but leaves the panel connected.
 */
#include "game/services/InputHandler.h"

#include "game/ui/InputPanel.h"

namespace game {

void InputHandler::SubscribePanel(InputPanel& panel) {
    panel.ONPointerDown = [this](engine::Vec2 position) { ONPointerDown.Invoke(position); };
    panel.ONPointerMove = [this](engine::Vec2 position) { ONPointerMove.Invoke(position); };
    panel.ONPointerUp = [this](engine::Vec2 position) { ONPointerUp.Invoke(position); };
}

void InputHandler::Reset() {
    ONPointerDown.Clear();
    ONPointerMove.Clear();
    ONPointerUp.Clear();
}

}  // namespace game
