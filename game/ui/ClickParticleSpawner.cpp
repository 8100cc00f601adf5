// ClickParticleSpawner: each frame's press, its effect at the pointer, and the effect's end.
#include "game/ui/ClickParticleSpawner.h"

#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/fx/UiParticleEmitter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace game {

void ClickParticleSpawner::OnCreate() {
    if (!MyCanvas) {
        MyCanvas = Object().GetComponent<engine::Canvas>();
    }
}

void ClickParticleSpawner::Update() {
    // A canvas not yet laid out has seen no press.
    const engine::UiSystem* ui = MyCanvas ? MyCanvas->System() : nullptr;
    if (!ui || ui->LastPress().frame != GetScene().Time().frameCount) {
        return;
    }
    if (ClickParticleTemplate.empty()) {
        engine::Log::Error(kNoTemplateError);
        return;
    }
    const engine::RectTransform* area = MyCanvas->Object().GetComponent<engine::RectTransform>();
    const engine::Vec2 origin =
        area ? engine::Vec2{area->Rect().x, area->Rect().y} : engine::Vec2{};
    Spawn(ui->LastPress().position - origin);
}

void ClickParticleSpawner::Spawn(engine::Vec2 canvasPoint) {
    std::string error;
    engine::SceneObject* effect =
        engine::Platform::Scenes().Instantiate(ClickParticleTemplate, &MyCanvas->Object(), &error);
    if (!effect) {
        engine::Log::Error("Click particles: " + error);
        return;
    }
    const engine::UiParticleEmitter* emitter =
        effect->GetComponentInChildren<engine::UiParticleEmitter>();
    if (!emitter) {
        engine::Log::Error("Click particles: " + ClickParticleTemplate +
                           " holds no UiParticleEmitter");
        GetScene().Destroy(*effect);
        return;
    }
    engine::RectTransform* place = effect->GetComponent<engine::RectTransform>();
    if (!place) {
        place = &effect->AddComponent<engine::RectTransform>();
    }
    // From the canvas's top-left corner, as the pointer is given.
    place->SetAnchors({0, 0}, {0, 0});
    place->SetAnchoredPosition(canvasPoint);
    // The emitter has no duration of its own: a press's burst lasts as long as its particles.
    const float duration = emitter->Simulation().GetSettings().lifetime;
    GetScene().Routines().Start(*effect, RemoveAfter(effect->Handle(), duration));
}

engine::Routine ClickParticleSpawner::RemoveAfter(engine::ObjectHandle effect, float seconds) {
    co_await engine::WaitSeconds{seconds};
    if (engine::SceneObject* object = effect.Get()) {
        object->GetScene().Destroy(*object);
    }
}

}  // namespace game
