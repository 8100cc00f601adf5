#include "game/play/InputService.h"

#include <optional>

#include "engine/core/Device.h"
#include "engine/core/Platform.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/WorldRenderer.h"
#include "game/services/IInputHandler.h"

namespace game {

void InputService::Initialize(IInputHandler& inputHandler) {
    if (inputHandler_ == &inputHandler) {
        return;
    }
    inputHandler_ = &inputHandler;
    inputHandler.ONPointerDown.Subscribe({this, &InputService::InputStart});
}

void InputService::ClearListeners() {
    ONContentClick.Clear();
}

void InputService::InputStart(engine::Vec2 screenPoint) {
    const std::optional<engine::Camera> camera = engine::WorldRenderer::CameraOf(
        engine::Platform::Scenes().GetScene(), engine::Platform::GetDevice().ScreenSize());
    if (!camera) {
        return;
    }
    const engine::Vec3 ground = camera->ScreenToGround(screenPoint);
    const std::optional<engine::RayHit> hit =
        engine::Platform::Physics().PickNearest({ground.x, ground.y}, data_.ContentLayers);
    if (!hit || ONContentClick.SubscriberCount() == 0) {
        return;
    }
    ONContentClick.Invoke(*hit);
}

}  // namespace game
