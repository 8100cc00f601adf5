#include "game/ui/InputPanel.h"

#include "engine/ui/UiSystem.h"
#include "game/core/HandlerContainer.h"
#include "game/services/IInputHandler.h"

namespace game {

void InputPanel::OnCreate() {
    inputHandler_ = HandlerContainer::Container().Find<IInputHandler>();
}

void InputPanel::OnEnable() {
    if (inputHandler_) {
        inputHandler_->SubscribePanel(*this);
    }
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
