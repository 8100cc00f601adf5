/*
 * Converts a target's world position to screen pixels, then to canvas pixels, and puts the
 * object's rectangle there. Update retries until one placement succeeds, and after that places
 * again only when the screen size changes, so a target that moves later isn't followed.
 */
#include "game/ui/WorldPin.h"

#include <optional>

#include "engine/core/Device.h"
#include "engine/core/Platform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/WorldRenderer.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace game {
namespace {

// Screen pixels per canvas pixel of the canvas the object is drawn in.
float CanvasScaleOf(const engine::SceneObject& object, engine::Vec2 screen) {
    for (const engine::SceneObject* at = &object; at; at = at->Parent()) {
        // The search starts at the object itself, and the nearest scaler up the chain wins.
        if (const auto* scaler = at->GetComponent<engine::CanvasScaler>()) {
            return scaler->ScaleFactor(screen);
        }
    }
    return 1;
}

}  // namespace

void WorldPin::OnStart() {
    placed_ = Place();
}

void WorldPin::Update() {
    if (!placed_ || engine::Platform::GetDevice().ScreenSize() != placedScreen_) {
        placed_ = Place();
    }
}

bool WorldPin::Place() {
    const engine::Vec2 screen = engine::Platform::GetDevice().ScreenSize();
    // Recorded even when placing fails; `placed_` alone drives the retry.
    placedScreen_ = screen;
    auto* rect = Object().GetComponent<engine::RectTransform>();
    const engine::SceneObject* target = Target.Get();
    const std::optional<engine::Camera> camera =
        engine::WorldRenderer::CameraOf(GetScene(), screen);
    const float scale = CanvasScaleOf(Object(), screen);
    if (!rect || !target || !camera || scale <= 0) {
        return false;
    }
    const engine::Vec2 seen = camera->WorldToScreen(target->GetTransform().Position());
    // Anchored to the parent's zero corner, so the position counts from there: 540 screen pixels
    // at scale 1.5 become 360 canvas pixels.
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetAnchoredPosition({seen.x / scale, seen.y / scale});
    return true;
}

}  // namespace game
