// SdlWindow: the game's portrait SDL window and its renderer, with the canvas letterboxed into it.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Vec2.h"
#include "engine/platform/DeviceSettings.h"
#include "engine/render/CanvasShape.h"
#include "engine/render/Letterbox.h"
#include "engine/render/RectF.h"
#include "engine/render/SdlDeleter.h"
#include "engine/render/SdlRenderer.h"

namespace engine {

class SdlWindow {
public:
    struct Options {
        std::string Title = "Railbox";
        int Width = 540;
        int Height = 960;
        // The reference canvas the game draws on; a taller window gets a taller canvas of the
        // same width (CanvasShape), any other is letterboxed.
        Vec2 CanvasSize{1080, 1920};
        DeviceSettings Device;
        SdlRenderer::Options Drawing;
    };

    // Applies `options.Device`, opens a resizable window and makes its renderer. SDL's video
    // must be running (SdlContext). nullptr with `error` set on failure.
    static std::unique_ptr<SdlWindow> Open(const Options& options, std::string* error);

    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;
    ~SdlWindow();

    // Draws in canvas pixels; lives as long as the window.
    SdlRenderer& Graphics() { return *renderer_; }
    // The window's size in window pixels (the units of mouse events).
    Vec2 Size() const;
    // The canvas for the window's present shape.
    Vec2 CanvasSize() const { return canvasSize_; }
    // Takes the canvas shape the window's size asks for, drawing included; true when it changed.
    bool FollowShape();
    Letterbox CurrentLetterbox() const { return Letterbox(Size(), canvasSize_); }
    // Where the canvas is drawn, in window pixels.
    RectF Viewport() const { return CurrentLetterbox().Viewport(); }
    Vec2 WindowToCanvas(Vec2 windowPoint) const;
    Vec2 CanvasToWindow(Vec2 canvasPoint) const;
    SDL_Window* Native() const { return window_.get(); }

private:
    SdlWindow(SdlPtr<SDL_Window> window, Vec2 reference);

    SdlPtr<SDL_Window> window_;
    Vec2 reference_;
    Vec2 canvasSize_;
    std::unique_ptr<SdlRenderer> renderer_;  // declared after window_, so destroyed before it
};

}  // namespace engine
