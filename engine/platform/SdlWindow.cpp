// SdlWindow: a resizable portrait window; drawing and pointer mapping share one letterbox.
#include "engine/platform/SdlWindow.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/core/Log.h"

namespace engine {
namespace {

#ifdef __EMSCRIPTEN__
EM_JS(int, PageHasWebGl, (),
      { return document.createElement('canvas').getContext('webgl') ? 1 : 0; });

// A page's canvas takes the size its style gives it, drawn at the screen's pixel ratio so a
// phone's 3x screen is crisp; the letterbox is worked out in drawing pixels either way. SDL's
// software drawing on a page fills only a canvas of CSS pixels, so without WebGL it gets one.
Uint32 WindowFlags() {
    return SDL_WINDOW_RESIZABLE | (PageHasWebGl() ? SDL_WINDOW_ALLOW_HIGHDPI : 0);
}
#else
// No SDL_WINDOW_ALLOW_HIGHDPI: window pixels and drawing pixels stay the same units.
Uint32 WindowFlags() {
    return SDL_WINDOW_RESIZABLE;
}
#endif

}  // namespace

SdlWindow::SdlWindow(SdlPtr<SDL_Window> window, Vec2 reference)
    : window_(std::move(window)), reference_(reference), canvasSize_(reference) {}

SdlWindow::~SdlWindow() = default;

std::unique_ptr<SdlWindow> SdlWindow::Open(const Options& options, std::string* error) {
    auto fail = [error](std::string message) {
        if (error != nullptr) {
            *error = std::move(message);
        }
        return nullptr;
    };
    if (options.Width <= 0 || options.Height <= 0) {
        return fail("window size " + std::to_string(options.Width) + " x " +
                    std::to_string(options.Height) + " is not a window size");
    }
    options.Device.Apply();
    SdlPtr<SDL_Window> native(SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED,
                                               SDL_WINDOWPOS_CENTERED, options.Width,
                                               options.Height, WindowFlags()));
    if (!native) {
        return fail(std::string("window could not be opened: ") + SDL_GetError());
    }
    SDL_SetWindowMinimumSize(native.get(), 90, 160);
    std::unique_ptr<SdlWindow> window(new SdlWindow(std::move(native), options.CanvasSize));
    window->canvasSize_ = CanvasShape::For(window->Size(), options.CanvasSize);
    window->renderer_ = SdlRenderer::CreateForWindow(window->window_.get(), window->canvasSize_,
                                                     options.Drawing, error);
    if (!window->renderer_) {
        return nullptr;
    }
    Log::Info("window renderer: " + window->renderer_->BackendName());
    return window;
}

Vec2 SdlWindow::Size() const {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window_.get(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

bool SdlWindow::FollowShape() {
    const Vec2 shape = CanvasShape::For(Size(), reference_);
    if (shape == canvasSize_) {
        return false;
    }
    canvasSize_ = shape;
    renderer_->SetCanvasSize(shape);
    return true;
}

// The letterbox is built from the live window size on each call, so a resize needs no update here.
// In a 540 x 960 window with a 1080 x 1920 canvas, window point (270, 480) is canvas point (540,
// 960).
Vec2 SdlWindow::WindowToCanvas(Vec2 windowPoint) const {
    return CurrentLetterbox().WindowToCanvas(windowPoint);
}

Vec2 SdlWindow::CanvasToWindow(Vec2 canvasPoint) const {
    return CurrentLetterbox().CanvasToWindow(canvasPoint);
}

}  // namespace engine
