// PointerEvent: a mouse or touch event, already mapped into canvas reference pixels.
#pragma once

#include "engine/core/Vec2.h"

namespace engine {

struct PointerEvent {
    enum class Kind { Down, Up, Move } kind = Kind::Down;
    Vec2 position;  // canvas pixels, x right and y down from the top-left corner
};

}  // namespace engine
