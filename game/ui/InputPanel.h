// InputPanel: the area of the gameplay screen that takes the player's taps on the level. While
// the pointer is held it reports the pointer position every frame, moved or not.
#pragma once

#include <functional>

#include "engine/core/Vec2.h"
#include "engine/ui/PointerTarget.h"

namespace game {

class InputPanel final : public engine::PointerTarget {
public:
    // Single holders, each given the pointer's screen position in pixels; pointed at the
    // registry's IInputHandler when the panel is made, when there is one.
    std::function<void(engine::Vec2)> ONPointerDown;
    std::function<void(engine::Vec2)> ONPointerMove;
    std::function<void(engine::Vec2)> ONPointerUp;

    bool IsHeld() const { return isActive_; }

    void OnCreate() override;
    void OnDisable() override;
    void Update() override;
    void HandlePointerDown(const engine::PointerEvent& event) override;
    void HandlePointerUp(const engine::PointerEvent& event) override;

private:
    engine::Vec2 ToScreen(engine::Vec2 canvasPixel) const;

    bool isActive_ = false;
};

}  // namespace game
