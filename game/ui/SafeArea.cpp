/*
 * Turns the device's safe area into anchors on the object's rectangle, at the start and again when
 * Update sees a different screen or safe area.
 */
#include "game/ui/SafeArea.h"

#include "engine/core/Device.h"
#include "engine/core/Platform.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace game {

void SafeArea::OnStart() {
    Fit();
}

void SafeArea::Update() {
    const engine::Device& device = engine::Platform::GetDevice();
    if (device.ScreenSize() != fittedScreen_ || !(device.SafeArea() == fittedSafe_)) {
        Fit();
    }
}

void SafeArea::Fit() {
    auto* rect = Object().GetComponent<engine::RectTransform>();
    const engine::Device& device = engine::Platform::GetDevice();
    const engine::Vec2 screen = device.ScreenSize();
    const engine::RectF safe = device.SafeArea();
    // Remembered even when the fit is skipped below, so Update does not retry until something
    // changes.
    fittedScreen_ = screen;
    fittedSafe_ = safe;
    if (!rect || screen.x <= 0 || screen.y <= 0) {
        return;
    }
    // On a 1000 by 2000 screen, a safe area from y 100 with height 1800 gives anchors 0.05 and
    // 0.95.
    rect->SetAnchorMin({safe.x / screen.x, safe.y / screen.y});
    rect->SetAnchorMax({(safe.x + safe.w) / screen.x, (safe.y + safe.h) / screen.y});
}

}  // namespace game
