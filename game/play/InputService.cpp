/*
 * Turns a pointer-down into at most one content hit for the listeners. InputStart projects the
 * screen point onto the ground, collects the shapes within a finger-sized radius and lets Chosen
 * pick one, with train parts preferred over other content. Initialize connects the handler to
 * InputStart.
 */
#include "game/play/InputService.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/core/Device.h"
#include "engine/core/Platform.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/WorldRenderer.h"
#include "game/services/IInputHandler.h"
#include "game/trains/TrainEngine.h"
#include "game/trains/WagonStarter.h"

namespace game {

void InputService::Initialize(IInputHandler& inputHandler) {
    // A second subscription to the same handler would turn one tap into two picks.
    if (inputHandler_ == &inputHandler) {
        return;
    }
    inputHandler_ = &inputHandler;
    inputHandler.ONPointerDown.Subscribe({this, &InputService::InputStart});
}

void InputService::ClearListeners() {
    // The handler stays subscribed; until someone listens again, InputStart stops at its
    // subscriber check, before the physics query.
    ONContentClick.Clear();
}

void InputService::InputStart(engine::Vec2 screenPoint) {
    const engine::Vec2 screen = engine::Platform::GetDevice().ScreenSize();
    const std::optional<engine::Camera> camera =
        engine::WorldRenderer::CameraOf(engine::Platform::Scenes().GetScene(), screen);
    if (!camera || ONContentClick.SubscriberCount() == 0) {
        return;
    }
    const engine::Vec3 ground = camera->ScreenToGround(screenPoint);
    // The radius goes from dp to pixels to world units: 48 dp on a screen 1080 pixels wide is 48 *
    // 1080 / 360 = 144 pixels, which at 100 pixels per unit reaches 1.44 units.
    const float radiusPixels = data_.PickRadiusDp * screen.x / InputData::kScreenWidthDp;
    const std::vector<engine::RayHit> hits = engine::Platform::Physics().PickWithin(
        {ground.x, ground.y}, radiusPixels / camera->PixelsPerUnit(), data_.ContentLayers);
    if (const std::optional<engine::RayHit> hit = Chosen(hits)) {
        ONContentClick.Invoke(*hit);
    }
}

std::optional<engine::RayHit> InputService::Chosen(const std::vector<engine::RayHit>& hits) {
    const auto train = std::find_if(hits.begin(), hits.end(), [](const engine::RayHit& hit) {
        const engine::SceneObject& part = hit.collider->Object();
        return part.GetComponent<TrainEngine>() || part.GetComponent<WagonStarter>();
    });
    // A train part wins even over content directly under the finger: with a waiting place at gap 0
    // and a wagon at gap 0.8, the wagon is returned.
    if (train != hits.end()) {
        return *train;
    }
    // Other content answers only a tap that lands on it.
    if (!hits.empty() && hits.front().gap == 0) {
        return hits.front();
    }
    return std::nullopt;
}

}  // namespace game
