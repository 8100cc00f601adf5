// BusterData: one booster's button group on the gameplay screen: its button, its count, its lock
// caption and the three looks (locked, normal, offered for an ad). Until a level tells it its
// state the group is not shown, so no look of the template's or of the last level flashes up.
#pragma once

#include "engine/core/Event.h"

namespace engine {
class Button;
class SceneObject;
class TextLabel;
}  // namespace engine

namespace game {

class BusterData {
public:
    // Children of the gameplay view: they live as long as it does. The looks may be unset.
    engine::Button* Button = nullptr;
    engine::TextLabel* TextCount = nullptr;
    engine::TextLabel* TextLockText = nullptr;
    engine::SceneObject* LockGO = nullptr;
    engine::SceneObject* ActivateGO = nullptr;
    engine::SceneObject* AdsGO = nullptr;
    // The badge behind the count, hidden with it when none is left.
    engine::SceneObject* CountGO = nullptr;

    void Subscribe(engine::Event<>::Handler handler) { onClick_.Subscribe(std::move(handler)); }
    void Unsubscribe(const engine::Event<>::Handler& handler) { onClick_.Unsubscribe(handler); }
    void InvokeEvent() const { onClick_.Invoke(); }
    void RemoveListener() { onClick_.Clear(); }

    // Locked: the caption names `value`, the unlock level. Otherwise `value` is the number left;
    // none left offers the booster for an ad.
    // Shows the group.
    void UpdateText(int value, bool isLocked);
    // Hides the group until the next UpdateText.
    void Conceal();

private:
    engine::Event<> onClick_;
};

}  // namespace game
