/*
 * Turns the device's safe area into fractions of the screen and sets them as the rectangle's
 * anchors: on a screen 2000 high, a safe area from 100 to 1900 gives 0.05 and 0.95.
 */
#include "game/ui/SafeArea.h"

#include "engine/core/Device.h"
#include "engine/core/Platform.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace game {

void SafeArea::OnStart() {
    auto* rect = Object().GetComponent<engine::RectTransform>();
    const engine::Device& device = engine::Platform::GetDevice();
    const engine::Vec2 screen = device.ScreenSize();
    if (!rect || screen.x <= 0 || screen.y <= 0) {
        return;
    }
    const engine::RectF safe = device.SafeArea();
    rect->SetAnchorMin({safe.x / screen.x, safe.y / screen.y});
    rect->SetAnchorMax({(safe.x + safe.w) / screen.x, (safe.y + safe.h) / screen.y});
}

}  // namespace game
