// Device: the device and application facts and settings the game reads or applies
// (frame rate, vertical sync, touch, orientation, screen size and safe area, version, language),
// and the way it opens web links.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Vec2.h"
#include "engine/render/RectF.h"

namespace engine {

class LinkOpener;

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

struct OrientationPermissions {
    bool portrait = true;
    bool portraitUpsideDown = true;
    bool landscapeLeft = true;
    bool landscapeRight = true;
};

class Device {
public:
    virtual ~Device() = default;

    virtual void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }
    int TargetFrameRate() const { return targetFrameRate_; }
    virtual void SetVSyncCount(int count) { vSyncCount_ = count; }
    int VSyncCount() const { return vSyncCount_; }
    virtual void SetMultiTouchEnabled(bool enabled) { multiTouch_ = enabled; }
    bool MultiTouchEnabled() const { return multiTouch_; }
    virtual void SetOrientation(ScreenOrientation orientation, OrientationPermissions allowed) {
        orientation_ = orientation;
        allowed_ = allowed;
    }
    ScreenOrientation Orientation() const { return orientation_; }
    OrientationPermissions AllowedOrientations() const { return allowed_; }

    // The screen (or window) size in pixels.
    virtual Vec2 ScreenSize() const { return screenSize_; }
    void SetScreenSize(Vec2 size) { screenSize_ = size; }
    // The part of the screen no notch or rounded corner covers, in pixels from the top-left
    // corner: as the platform last reported it, else the whole screen (a desktop window's).
    virtual RectF SafeArea() const {
        const Vec2 size = ScreenSize();
        return reportedSafeArea_ ? *reportedSafeArea_ : RectF{0, 0, size.x, size.y};
    }
    void SetSafeArea(std::optional<RectF> area) { reportedSafeArea_ = area; }

    virtual std::string ApplicationVersion() const = 0;
    // The system language as the game numbers languages (43 = not determined).
    virtual int SystemLanguage() const = 0;
    virtual std::string PlatformName() const = 0;
    virtual std::string DeviceUniqueIdentifier() const = 0;

    // Opens web links in the system's browser, or logs them where there is none.
    LinkOpener& Links() const { return *links_; }
    // The opener must outlive its use; tests hand in one that records the links.
    void SetLinks(LinkOpener& opener) { links_ = &opener; }

protected:
    explicit Device(LinkOpener& links) : links_(&links) {}

private:
    LinkOpener* links_;
    int targetFrameRate_ = -1;
    int vSyncCount_ = 1;
    bool multiTouch_ = true;
    ScreenOrientation orientation_ = ScreenOrientation::Portrait;
    OrientationPermissions allowed_{};
    Vec2 screenSize_{1080, 1920};
    std::optional<RectF> reportedSafeArea_;
};

}  // namespace engine
