// BenchWindow: a real window for the window frame figures: SDL's video on the display that
// bench/run gives (Xvfb, the accelerated renderer on llvmpipe), the game's 540 x 960 window with
// its 1080 x 1920 canvas.
#pragma once

#include <memory>
#include <string>

#include "engine/platform/SdlContext.h"
#include "engine/platform/SdlWindow.h"

namespace bench {

class BenchWindow {
public:
    // nullptr with `why` set when there is no display or the window cannot be opened.
    static std::unique_ptr<BenchWindow> Open(std::string* why);

    engine::SdlRenderer& Graphics() { return window_->Graphics(); }

private:
    BenchWindow() : context_(false) {}

    engine::SdlContext context_;  // before the window, so it outlives it
    std::unique_ptr<engine::SdlWindow> window_;
};

}  // namespace bench
