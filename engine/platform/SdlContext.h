// SdlContext: starts and stops SDL's video and audio for one run, headless or windowed.
#pragma once

#include <string>

namespace engine {

class SdlContext {
public:
    // Headless runs use SDL's dummy video driver; audio falls back to silence when no device opens.
    explicit SdlContext(bool headless);
    SdlContext(const SdlContext&) = delete;
    SdlContext& operator=(const SdlContext&) = delete;
    ~SdlContext();

    bool Ok() const { return ok_; }
    const std::string& Error() const { return error_; }
    bool Headless() const { return headless_; }
    // True when a display can be reached (DISPLAY or WAYLAND_DISPLAY is set).
    static bool DisplayAvailable();

private:
    bool headless_;
    bool ok_ = false;
    std::string error_;
};

}  // namespace engine
