// InputService: a pointer-down on the input panel, seen through the level scene's camera onto
// the ground and picked against the content layers; the nearest hit goes to the listeners.
#pragma once

#include "engine/core/Vec2.h"
#include "game/services/IInputService.h"
#include "game/services/InputData.h"

namespace game {

class InputService final : public IInputService {
public:
    explicit InputService(InputData data) : data_(data) {}

    void Initialize(InputPanel& inputPanel) override;
    void ClearListeners() override;

    // The tap at a screen point (output pixels): what a pointer-down on the panel runs.
    void InputStart(engine::Vec2 screenPoint);

private:
    InputData data_;
    // On the gameplay view, which lives for the whole run.
    InputPanel* inputPanel_ = nullptr;
};

}  // namespace game
