// Box: a crate of items of one colour. It stands in a box line, slides along it, opens at the
// front, jumps along an arc into a wagon and is released back to its pool on landing.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/ObjectHandle.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneBehaviour.h"
#include "engine/core/Vec3.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

class BoxLine;
struct MaterialsData;

class Box : public engine::SceneBehaviour {
public:
    // The closed crate and the items (each with a mesh renderer, maybe an outline); children
    // of the box's object.
    void SetParts(engine::SceneObject* crate, std::vector<engine::SceneObject*> items);
    engine::SceneObject* Crate() const { return gameObjectBox_.Get(); }
    const std::vector<engine::SceneObject*>& Items() const { return itemObjects_; }

    // The box's colour; clear while pooled.
    engine::Color Color = engine::Color::Clear();
    // Raised when a landed box is released; the spawner takes it back.
    engine::Event<Box&> OnBoxDisabled;
    float jumpHeight = 1.5f;
    float jumpDuration = 0.5f;
    bool isJumping = false;

    void Init(const MaterialsData& materialDataName);
    void Activate();
    // Opens the box: the items' outlines on, the crate hidden.
    void EnableOutline();
    void DisableContainer();
    void DisableOutline();
    // Slides to a world position after `delay`, replacing a slide under way.
    void MoveTo(engine::Vec3 target, float duration, float delay, std::function<void()> onComplete);
    // Slides to the front place of `line`; when the slide ends, the line's front box opens, if
    // the line is still there.
    void MoveToFront(engine::Vec3 target, float duration, std::weak_ptr<BoxLine*> line);
    bool IsMoving() const { return tweener_.IsActive(); }
    // Jumps to the target, following it while it moves; the slide under way ends first. The
    // target must outlive the jump (wagons are pooled).
    void MoveAnimToTarget(engine::Transform& target, std::function<void()> onContinue);
    // True while the box is in the air towards `target`.
    bool IsJumpingTo(const engine::Transform& target) const {
        return isJumping && jumpTarget_ == &target;
    }
    void DisableToPool();
    // The box's one reset path before it goes back to its pool: inactive, colourless, closed
    // outlines, no tween or jump left, scale 1 and no release handler.
    void DisableBox();

private:
    engine::Routine JumpToTarget(engine::Transform& target, std::function<void()> onContinue);
    void OpenFrontOfLine();

    engine::ObjectHandle gameObjectBox_;
    std::vector<engine::SceneObject*> itemObjects_;
    engine::TweenHandle tweener_;
    // The release handlers while they run.
    engine::Event<Box&> releasing_;
    const engine::Transform* jumpTarget_ = nullptr;  // while isJumping
    // The line of the last slide to a front place. Kept here rather than in the slide's
    // callback, which then holds only the box and fits in the callback without an allocation;
    // the box's slide dies with the box.
    std::weak_ptr<BoxLine*> frontOf_;
};

}  // namespace game
