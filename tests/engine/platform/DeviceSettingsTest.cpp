// Tests for DeviceSettings: the defaults and the SDL hints they set.
#include "engine/platform/DeviceSettings.h"
#include "engine/platform/SdlDevice.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// Settings are applied and the result is read back through SDL's hints. These belong to the whole
// process, so what one test applies is still set when the next begins. Hint turns the null that
// SDL gives for an unset hint into an empty string, so a missing hint fails the comparison instead
// of crashing.
std::string Hint(const char* name) {
    const char* value = SDL_GetHint(name);
    return value != nullptr ? value : "";
}

TEST(DeviceSettings, DefaultsSetSixtyFramesNoVsyncPortraitAndTouchApartFromMouse) {
    const DeviceSettings settings;
    EXPECT_EQ(settings.TargetFrameRate, 60);
    EXPECT_FLOAT_EQ(settings.FrameSeconds(), 1.0f / 60.0f);
    settings.Apply();
    EXPECT_EQ(Hint(SDL_HINT_RENDER_VSYNC), "0");
    EXPECT_EQ(Hint(SDL_HINT_ORIENTATIONS), "Portrait");
    EXPECT_EQ(Hint(SDL_HINT_TOUCH_MOUSE_EVENTS), "0");
    EXPECT_EQ(Hint(SDL_HINT_MOUSE_TOUCH_EVENTS), "0");
}

TEST(DeviceSettings, VsyncOnSetsTheHint) {
    DeviceSettings settings;
    settings.Vsync = true;
    settings.Apply();
    EXPECT_EQ(Hint(SDL_HINT_RENDER_VSYNC), "1");
    // Applying the defaults must write "0" over the "1", not just leave the hint alone.
    DeviceSettings{}.Apply();
    EXPECT_EQ(Hint(SDL_HINT_RENDER_VSYNC), "0");
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Names follow the order of the flags, parted by single spaces.
TEST(SdlDevice, OrientationHintListsTheAllowedOnes) {
    EXPECT_EQ(SdlDevice::OrientationHint({true, false, false, false}), "Portrait");
    EXPECT_EQ(SdlDevice::OrientationHint({true, true, true, true}),
              "Portrait PortraitUpsideDown LandscapeLeft LandscapeRight");
    EXPECT_EQ(SdlDevice::OrientationHint({false, false, true, true}),
              "LandscapeLeft LandscapeRight");
}

}  // namespace
}  // namespace engine
