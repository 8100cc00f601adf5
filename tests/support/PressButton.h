// PressButton: a press and release over a button, as the UI system sends them to it.
#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/PointerEvent.h"

namespace tests {

inline void PressButton(engine::Button& button) {
    const engine::PointerEvent event{};
    button.HandlePointerDown(event);
    button.HandlePointerUp(event);
    button.HandlePointerClick(event);
}

}  // namespace tests
