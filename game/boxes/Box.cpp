// Box: colour, opening, sliding, the jump into a wagon and the reset for the pool.
#include "game/boxes/Box.h"

#include <algorithm>
#include <numbers>
#include <utility>

#include "engine/core/Platform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/fx/MeshRenderer.h"
#include "engine/fx/OutlineEffect.h"
#include "engine/tween/TweenEngine.h"
#include "game/boxes/BoxLine.h"
#include "game/level/MaterialsData.h"

namespace game {

void Box::SetParts(engine::SceneObject* crate, std::vector<engine::SceneObject*> items) {
    gameObjectBox_ = crate ? crate->Handle() : engine::ObjectHandle{};
    itemObjects_ = std::move(items);
}

void Box::Init(const MaterialsData& materialDataName) {
    Color = materialDataName.Color;
    for (engine::SceneObject* item : itemObjects_) {
        if (auto* renderer = item->GetComponent<engine::MeshRenderer>()) {
            renderer->SetMaterial(0, materialDataName.ItemMaterial);
        }
    }
    if (engine::SceneObject* crate = gameObjectBox_.Get()) {
        crate->SetActive(true);
        crate->GetTransform().SetLocalScale(engine::Vec3::One());
    }
}

void Box::Activate() {
    Object().SetActive(true);
}

void Box::EnableOutline() {
    for (engine::SceneObject* item : itemObjects_) {
        if (auto* outline = item->GetComponent<engine::OutlineEffect>()) {
            outline->SetEnabled(true);
        }
    }
    DisableContainer();
}

void Box::DisableContainer() {
    if (engine::SceneObject* crate = gameObjectBox_.Get()) {
        crate->SetActive(false);
    }
}

void Box::DisableOutline() {
    for (engine::SceneObject* item : itemObjects_) {
        if (auto* outline = item->GetComponent<engine::OutlineEffect>()) {
            outline->SetEnabled(false);
        }
    }
}

void Box::MoveTo(engine::Vec3 target, float duration, float delay,
                 std::function<void()> onComplete) {
    tweener_.Kill();
    tweener_ = engine::Platform::Tweens().Move(GetTransform(), target, duration);
    tweener_.SetDelay(delay);
    if (onComplete) {
        tweener_.OnComplete(std::move(onComplete));
    }
}

void Box::MoveToFront(engine::Vec3 target, float duration, std::weak_ptr<BoxLine*> line) {
    frontOf_ = std::move(line);
    MoveTo(target, duration, 0, [this] { OpenFrontOfLine(); });
}

void Box::OpenFrontOfLine() {
    if (auto line = frontOf_.lock()) {
        (*line)->OpenFrontBox();
    }
}

void Box::MoveAnimToTarget(engine::Transform& target, std::function<void()> onContinue) {
    // A slide still under way would pull the box back towards its line every frame.
    tweener_.Kill();
    tweener_ = {};
    GetScene().Routines().Start(Object(), JumpToTarget(target, std::move(onContinue)));
}

engine::Routine Box::JumpToTarget(engine::Transform& target, std::function<void()> onContinue) {
    isJumping = true;
    jumpTarget_ = &target;
    const engine::Vec3 start = GetTransform().Position();
    float timer = 0;
    while (timer < jumpDuration) {
        const float t = std::clamp(timer / jumpDuration, 0.0f, 1.0f);
        engine::Vec3 position = engine::Vec3::Lerp(start, target.Position(), t);
        position.z += jumpHeight * std::sin(std::numbers::pi_v<float> * t);
        GetTransform().SetPosition(position);
        timer += GetScene().Time().deltaTime;
        co_await engine::NextFrame{};
    }
    GetTransform().SetPosition(target.Position());
    isJumping = false;
    jumpTarget_ = nullptr;
    if (onContinue) {
        onContinue();
    }
}

void Box::DisableToPool() {
    // The handlers held now run once the box is reset, which clears OnBoxDisabled. Swapped out
    // rather than copied, so both lists keep their storage for the box's next use.
    std::swap(releasing_, OnBoxDisabled);
    DisableBox();
    releasing_.Invoke(*this);
    releasing_.Clear();
}

void Box::DisableBox() {
    Object().SetActive(false);
    DisableOutline();
    Color = engine::Color::Clear();
    // Every tween of the box ends, not only its slide: the front box's opening scales it too.
    engine::Platform::Tweens().Kill(&GetTransform());
    tweener_ = {};
    // Deactivating the box has ended a jump under way.
    isJumping = false;
    jumpTarget_ = nullptr;
    GetTransform().SetLocalScale(engine::Vec3::One());
    OnBoxDisabled.Clear();
}

}  // namespace game
