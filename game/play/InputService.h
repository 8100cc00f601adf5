// InputService: a pointer-down on the input panel, relayed by the input handler, seen through the
// level scene's camera onto the ground and picked against the content layers: the nearest train
// within the pick radius (in dp of the screen), else the content the tap landed on, goes to the
// listeners.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/physics/RayHit.h"
#include "game/play/IInputService.h"
#include "game/play/InputData.h"

namespace game {

class InputService final : public IInputService {
public:
    explicit InputService(InputData data) : data_(data) {}

    void Initialize(IInputHandler& inputHandler) override;
    void ClearListeners() override;

    // The tap at a screen point (output pixels): what a pointer-down on the panel runs.
    void InputStart(engine::Vec2 screenPoint);

private:
    // The nearest train part among the hits, nearest shape first; else what the tap landed on.
    static std::optional<engine::RayHit> Chosen(const std::vector<engine::RayHit>& hits);

    InputData data_;
    IInputHandler* inputHandler_ = nullptr;
};

}  // namespace game
