#include "game/ui/InputPanel.h"

#include "engine/ui/UiSystem.h"
#include "game/core/HandlerContainer.h"
#include "game/services/IInputHandler.h"

namespace game {

void InputPanel::OnCreate() {
    // Pointed at the relay once: a callback someone took over stays theirs while the panel is
    // hidden and shown again.
    IInputHandler* handler = HandlerContainer::Container().Find<IInputHandler>();
    if (!handler) {
        return;
    }
    ONPointerDown = [handler](engine::Vec2 position) { handler->ONPointerDown.Invoke(position); };
    ONPointerMove = [handler](engine::Vec2 position) { handler->ONPointerMove.Invoke(position); };
    ONPointerUp = [handler](engine::Vec2 position) { handler->ONPointerUp.Invoke(position); };
}

void InputPanel::OnDisable() {
    // A hidden panel is sent no pointer-up, so a press cut off by hiding ends here.
    isActive_ = false;
}

void InputPanel::Update() {
    // The polled position, not the last event's: a pointer held still is reported too.
    if (isActive_ && ONPointerMove && Sender()) {
        ONPointerMove(ToScreen(Sender()->PointerPosition()));
    }
}

void InputPanel::HandlePointerDown(const engine::PointerEvent& event) {
    isActive_ = true;
    if (ONPointerDown) {
        ONPointerDown(ToScreen(event.position));
    }
}

void InputPanel::HandlePointerUp(const engine::PointerEvent& event) {
    isActive_ = false;
    if (ONPointerUp) {
        ONPointerUp(ToScreen(event.position));
    }
}

engine::Vec2 InputPanel::ToScreen(engine::Vec2 canvasPixel) const {
    return Sender() ? Sender()->ToOutput(canvasPixel) : canvasPixel;
}

}  // namespace game
