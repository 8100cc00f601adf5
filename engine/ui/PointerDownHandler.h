// PointerDownHandler: raises OnPointerDown with the canvas position when the pointer goes down
// over its object, for views that want presses on an area that is not a button.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Vec2.h"
#include "engine/ui/PointerTarget.h"

namespace engine {

class PointerDownHandler : public PointerTarget {
public:
    Event<Vec2> OnPointerDown;

    void HandlePointerDown(const PointerEvent& event) override {
        OnPointerDown.Invoke(event.position);
    }
};

}  // namespace engine
