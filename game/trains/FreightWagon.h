// FreightWagon: a wagon that carries one box: the box jumps in, the wagon shows its load and
// plays its collect animations. It also keeps the wagon's outline looks.
#pragma once

#include <functional>
#include <vector>

#include "engine/tween/TweenHandle.h"
#include "game/trains/AnimationSlot.h"
#include "game/trains/Wagon.h"

namespace engine {
class OutlineEffect;
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

class Box;

class FreightWagon : public Wagon {
public:
    // The authored parts of the prefab; all belong to the wagon's own object tree.
    struct Parts {
        std::vector<engine::Transform*> itemPositions;
        engine::OutlineEffect* outline = nullptr;
        engine::SceneObject* boxInWagonObj = nullptr;
        engine::Transform* wagonPosition = nullptr;
    };
    void SetParts(Parts parts);

    void OnCreate() override;

    engine::OutlineEffect* WagonOutline = nullptr;
    // The load shown once the box has landed.
    engine::SceneObject* boxInWagonObj = nullptr;
    // The point the box jumps to.
    engine::Transform* WagonPosition = nullptr;
    AnimationSlot MoveAnim;
    AnimationSlot JumpAnim;
    AnimationSlot BoxCollectAnim;

    bool IsOccupied() const { return isOccupied_; }
    const std::vector<engine::Transform*>& ItemPositions() const { return itemPositions_; }

    void Init(TrainEngine& train, engine::SplinePath* splineComp,
              const MaterialsData& materialDataName, Wagon* backWagon, float wagonOffset);
    // Loads one box: it jumps to WagonPosition and is released on landing. An occupied wagon
    // ignores the call. `onComplete` runs after the landing.
    void OccupyWagon(Box* box, std::function<void()> onComplete);
    void BaseOutline();
    void VipOutline();
    // Wagon::Disable, and the load, the running animation and the outline tweens go too; a box
    // still in the air towards the wagon goes back to its pool instead of landing.
    void Disable() override;

private:
    std::vector<engine::Transform*> itemPositions_;
    bool isOccupied_ = false;
    // The box on its way to the wagon, until it lands; boxes are pooled and outlive the wagon's
    // use.
    Box* cargoInTheAir_ = nullptr;
    // The caller's completion of the landing under way.
    std::function<void()> onLanded_;
    engine::TweenHandle outlineAnim_;
};

}  // namespace game
