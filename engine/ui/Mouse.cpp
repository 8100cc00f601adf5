// Mouse: the button's held state and its edges for one frame.
#include "engine/ui/Mouse.h"

namespace engine {

void Mouse::SetPresent(bool present) {
    present_ = present;
    if (!present && held_) {
        Release();
    }
}

void Mouse::Apply(const PointerEvent& event) {
    position_ = event.position;
    switch (event.kind) {
        case PointerEvent::Kind::Down:
            // A press while held means its release was missed; it is a new press all the same.
            held_ = true;
            wentDown_ = true;
            break;
        case PointerEvent::Kind::Up:
            if (held_) {
                held_ = false;
                wentUp_ = true;
            }
            break;
        case PointerEvent::Kind::Move:
            break;
    }
}

void Mouse::EndFrame() {
    wentDown_ = false;
    wentUp_ = false;
}

}  // namespace engine
