// PointerUpHandler: raises OnPointerUp with the canvas position when a pointer that went down
// over its object comes up, wherever that is.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Vec2.h"
#include "engine/ui/PointerTarget.h"

namespace engine {

class PointerUpHandler : public PointerTarget {
public:
    Event<Vec2> OnPointerUp;

    void HandlePointerUp(const PointerEvent& event) override { OnPointerUp.Invoke(event.position); }
};

}  // namespace engine
