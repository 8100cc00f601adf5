// TrainOutline: what a train shows through outlines: the grey outline of a normal train, the
// VIP train's pulsing yellow one, and the red flash of a refused start that fades back to grey,
// on the engine and its wagons.
#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Routine.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class OutlineEffect;
class SceneObject;
}  // namespace engine

namespace game {

class FreightWagon;

class TrainOutline {
public:
    static constexpr engine::Color kBaseOutlineColor{0.5f, 0.5f, 0.5f, 1};
    static constexpr engine::Color kVipOutlineColor{1, 0.92156863f, 0.015686275f, 1};
    static constexpr engine::Color kRefusalColor{1, 0, 0, 1};

    // The engine's object (the refusal's fade runs on it), the body's object (where an outline
    // is added when the engine's own object has none) and the engine's wagons as they are at
    // each call. All three live as long as the engine, which owns this.
    void Setup(engine::SceneObject& engine, engine::SceneObject& body,
               const std::vector<FreightWagon*>& wagons);
    // Adds the body's outline, off, when the engine's object and the body have none, so that a
    // spawn adds no component.
    void Prepare();

    // The outline held now, if any.
    engine::OutlineEffect* Current() const { return outline_; }
    // The normal train's grey outline, on the engine and its wagons.
    void ShowBase();
    // The VIP train's yellow outline pulsing in width, on the engine and its wagons.
    void ShowVip();
    // Red outlines that fade back to grey.
    void FlashRefusal();
    // Takes the outline off the engine: its tweens end and the engine holds none.
    void Remove();

private:
    engine::Routine FadeBack(engine::Color color);
    // An outline on the body's object: one removed earlier is reused, else one is added.
    engine::OutlineEffect& AddToBody();
    void KillAnimation();

    engine::SceneObject* engine_ = nullptr;
    engine::SceneObject* body_ = nullptr;
    const std::vector<FreightWagon*>* wagons_ = nullptr;
    engine::OutlineEffect* outline_ = nullptr;
    engine::TweenHandle animation_;
};

}  // namespace game
