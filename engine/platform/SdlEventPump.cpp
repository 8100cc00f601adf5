// SdlEventPump: the single-pointer and pause rules over SDL's window, mouse, touch and app events.
#include "engine/platform/SdlEventPump.h"

#include <SDL.h>

#include "engine/platform/SdlWindow.h"
#include "engine/render/Letterbox.h"

namespace engine {

// Until a window or a resize event gives the real size, the window counts as being as large as the
// canvas.
SdlEventPump::SdlEventPump(Vec2 canvasSize) : canvasSize_(canvasSize), windowSize_(canvasSize) {}

PlatformEvents SdlEventPump::Poll(const SdlWindow& window) {
    windowSize_ = window.Size();
    canvasSize_ = window.CanvasSize();
    return Poll();
}

PlatformEvents SdlEventPump::Poll() {
    PlatformEvents frame;
    SDL_Event event;
    // Empties the queue in arrival order. The press and the pause flags live in the pump, not in
    // `frame`, so a press from one poll can be released in a later one.
    while (SDL_PollEvent(&event) != 0) {
        Handle(event, frame);
    }
    return frame;
}

void SdlEventPump::Press(Source source, std::int64_t finger, Vec2 windowPoint,
                         PlatformEvents& frame) {
    source_ = source;
    finger_ = finger;
    // Kept in window coordinates and mapped only when used, so a forced release goes through the
    // window size of that moment.
    lastPoint_ = windowPoint;
    frame.Pointers.push_back({PointerEvent::Kind::Down,
                              Letterbox(windowSize_, canvasSize_).WindowToCanvas(windowPoint)});
}

void SdlEventPump::Move(Vec2 windowPoint, PlatformEvents& frame) {
    lastPoint_ = windowPoint;
    frame.Pointers.push_back({PointerEvent::Kind::Move,
                              Letterbox(windowSize_, canvasSize_).WindowToCanvas(windowPoint)});
}

void SdlEventPump::Release(Vec2 windowPoint, PlatformEvents& frame) {
    // `finger_` may keep its old id, because it is compared only while the source is a finger.
    source_ = Source::None;
    frame.Pointers.push_back(
        {PointerEvent::Kind::Up, Letterbox(windowSize_, canvasSize_).WindowToCanvas(windowPoint)});
}

Vec2 SdlEventPump::MouseNow() const {
    int x = 0;
    int y = 0;
    SDL_GetMouseState(&x, &y);
    return Letterbox(windowSize_, canvasSize_)
        .WindowToCanvas({static_cast<float>(x), static_cast<float>(y)});
}

void SdlEventPump::ReportMouse(PointerEvent::Kind kind, int x, int y, PlatformEvents& frame) const {
    frame.MouseEvents.push_back(
        {kind, Letterbox(windowSize_, canvasSize_)
                   .WindowToCanvas({static_cast<float>(x), static_cast<float>(y)})});
}

Vec2 SdlEventPump::FingerPoint(float x, float y) const {
    // SDL's renderer has already mapped the finger into its viewport, which the renderer keeps
    // at the letterbox: x and y are fractions of the canvas, not of the window. Taken back to
    // window pixels, the finger is letterboxed once, with the mouse.
    return Letterbox(windowSize_, canvasSize_)
        .CanvasToWindow({x * canvasSize_.x, y * canvasSize_.y});
}

void SdlEventPump::ReportPause(PlatformEvents& frame) {
    const bool paused = minimised_ || hidden_ || unfocused_ || background_ || closing_;
    if (paused == reported_) {
        return;
    }
    reported_ = paused;
    // A press held while the game leaves would never see its release; end it here, so every
    // Down the game saw has its Up.
    if (paused && source_ != Source::None) {
        Release(lastPoint_, frame);
    }
    frame.PauseChanges.push_back(paused);
}

void SdlEventPump::Handle(const SDL_Event& event, PlatformEvents& frame) {
    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            closing_ = true;
            frame.QuitRequested = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            background_ = true;
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            background_ = false;
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    closing_ = true;
                    frame.QuitRequested = true;
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    minimised_ = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    minimised_ = false;
                    break;
                // A hidden window, as a page in a tab not shown or a phone locked, is not
                // seen: the game goes to the background as when it is minimised.
                case SDL_WINDOWEVENT_HIDDEN:
                    hidden_ = true;
                    break;
                case SDL_WINDOWEVENT_SHOWN:
                    hidden_ = false;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    unfocused_ = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    unfocused_ = false;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    windowSize_ = {static_cast<float>(event.window.data1),
                                   static_cast<float>(event.window.data2)};
                    frame.WindowResized = true;
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                ReportMouse(PointerEvent::Kind::Down, event.button.x, event.button.y, frame);
            }
            // A held button whose release was missed is replaced by the new press.
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT &&
                source_ != Source::Finger) {
                Press(Source::Mouse, 0,
                      {static_cast<float>(event.button.x), static_cast<float>(event.button.y)},
                      frame);
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                ReportMouse(PointerEvent::Kind::Move, event.motion.x, event.motion.y, frame);
            }
            if (event.motion.which != SDL_TOUCH_MOUSEID && source_ == Source::Mouse) {
                Move({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)},
                     frame);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                ReportMouse(PointerEvent::Kind::Up, event.button.x, event.button.y, frame);
            }
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT &&
                source_ == Source::Mouse) {
                Release({static_cast<float>(event.button.x), static_cast<float>(event.button.y)},
                        frame);
            }
            break;
        case SDL_FINGERDOWN:
            // Further fingers are ignored while one is down; a finger whose release was
            // missed is replaced when it touches again.
            if (source_ == Source::None ||
                (source_ == Source::Finger && finger_ == event.tfinger.fingerId)) {
                Press(Source::Finger, event.tfinger.fingerId,
                      FingerPoint(event.tfinger.x, event.tfinger.y), frame);
            }
            break;
        case SDL_FINGERMOTION:
            if (source_ == Source::Finger && finger_ == event.tfinger.fingerId) {
                Move(FingerPoint(event.tfinger.x, event.tfinger.y), frame);
            }
            break;
        case SDL_FINGERUP:
            if (source_ == Source::Finger && finger_ == event.tfinger.fingerId) {
                Release(FingerPoint(event.tfinger.x, event.tfinger.y), frame);
            }
            break;
        default:
            break;
    }
    ReportPause(frame);
}

}  // namespace engine
