// InputPanel: the area of the gameplay screen that takes the player's taps on the level. While
// the pointer is held it reports the pointer position every frame, moved or not.
#pragma once

#include <functional>

#include "engine/core/Vec2.h"
#include "engine/ui/PointerTarget.h"

namespace game {

class IInputHandler;

class InputPanel final : public engine::PointerTarget {
public:
    // Single holders, each given the pointer's screen position in pixels.
    std::function<void(engine::Vec2)> ONPointerDown;
    std::function<void(engine::Vec2)> ONPointerMove;
    std::function<void(engine::Vec2)> ONPointerUp;

    bool IsHeld() const { return isActive_; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void HandlePointerDown(const engine::PointerEvent& event) override;
    void HandlePointerUp(const engine::PointerEvent& event) override;

private:
    engine::Vec2 ToScreen(engine::Vec2 canvasPixel) const;

    bool isActive_ = false;
    // From the handler registry, which keeps it for the whole run; null in tools and view tests
    // built without the game's handlers.
    IInputHandler* inputHandler_ = nullptr;
};

}  // namespace game
