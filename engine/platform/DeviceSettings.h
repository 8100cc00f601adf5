// DeviceSettings: the device-level choices the game makes, applied to SDL before the window opens.
#pragma once

#include <string>

namespace engine {

struct DeviceSettings {
    // Frames per second the frame loop aims for; vsync is off, so the loop paces itself.
    int TargetFrameRate = 60;
    bool Vsync = false;
    // SDL's orientation list for phones (SDL_HINT_ORIENTATIONS).
    std::string Orientations = "Portrait";

    float FrameSeconds() const { return TargetFrameRate > 0 ? 1.0f / TargetFrameRate : 0.0f; }

    // Sets SDL's hints for vsync and orientation, and keeps touch and mouse apart (the event
    // pump reads the first finger itself, so a synthesised mouse event would double a tap).
    // Call before the window and its renderer are made.
    void Apply() const;
};

}  // namespace engine
