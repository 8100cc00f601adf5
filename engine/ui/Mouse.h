// Mouse: whether the device has a mouse, where its pointer is and what its primary button did
// this frame, in canvas pixels. The window's event pump feeds it from SDL; headless runs have
// none until a test plugs one in and moves it. Button edges last one frame: they are seen by
// the frame that follows the events and cleared when that frame ends.
#pragma once

#include "engine/core/Vec2.h"
#include "engine/ui/PointerEvent.h"

namespace engine {

class Mouse {
public:
    bool Present() const { return present_; }
    // Unplugging lets go of a held button.
    void SetPresent(bool present);

    Vec2 Position() const { return position_; }
    bool Held() const { return held_; }
    // The primary button went down, or came up, in this frame.
    bool WentDown() const { return wentDown_; }
    bool WentUp() const { return wentUp_; }

    // A move, press or release of the mouse itself (not a finger), in canvas pixels.
    void Apply(const PointerEvent& event);
    void MoveTo(Vec2 canvasPoint) { Apply({PointerEvent::Kind::Move, canvasPoint}); }
    void Press() { Apply({PointerEvent::Kind::Down, position_}); }
    void Release() { Apply({PointerEvent::Kind::Up, position_}); }

    // The frame has seen this frame's edges.
    void EndFrame();

private:
    bool present_ = false;
    Vec2 position_;
    bool held_ = false;
    bool wentDown_ = false;
    bool wentUp_ = false;
};

}  // namespace engine
