// SdlEventPump: turns SDL's events into the frame's PlatformEvents: quit, one pointer in canvas
// pixels, the mouse on its own, and the paused state.
#pragma once

#include <cstdint>

#include "engine/core/Vec2.h"
#include "engine/platform/PlatformEvents.h"

union SDL_Event;

namespace engine {

class SdlWindow;

class SdlEventPump {
public:
    explicit SdlEventPump(Vec2 canvasSize = {1080, 1920});

    // Drains SDL's event queue (SDL's events must be running) into this frame's events, mapping
    // pointers through `window`'s current letterbox.
    PlatformEvents Poll(const SdlWindow& window);
    // The same with the last known window size, for callers without an SdlWindow.
    PlatformEvents Poll();

    // Adds one event's effect to `frame`. Public so the rules can be driven without a window.
    void Handle(const SDL_Event& event, PlatformEvents& frame);
    // The window size, in window pixels, pointer positions are mapped from.
    void SetWindowSize(Vec2 windowSize) { windowSize_ = windowSize; }
    // Where SDL has the mouse now, in canvas pixels.
    Vec2 MouseNow() const;
    // Minimised, hidden, unfocused, in the background or closing.
    bool Paused() const { return reported_; }

private:
    enum class Source { None, Mouse, Finger };

    void Press(Source source, std::int64_t finger, Vec2 windowPoint, PlatformEvents& frame);
    void Move(Vec2 windowPoint, PlatformEvents& frame);
    void Release(Vec2 windowPoint, PlatformEvents& frame);
    Vec2 FingerPoint(float x, float y) const;
    void ReportMouse(PointerEvent::Kind kind, int x, int y, PlatformEvents& frame) const;
    void ReportPause(PlatformEvents& frame);

    Vec2 canvasSize_;
    Vec2 windowSize_;
    // The one pointer followed: the mouse's left button or the first finger down.
    Source source_ = Source::None;
    std::int64_t finger_ = 0;
    Vec2 lastPoint_;
    bool minimised_ = false;
    bool hidden_ = false;
    bool unfocused_ = false;
    bool background_ = false;
    bool closing_ = false;
    bool reported_ = false;
};

}  // namespace engine
