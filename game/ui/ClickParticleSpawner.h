// ClickParticleSpawner: a burst of particles where the player presses, anywhere on the screen:
// each press makes the authored UiParticleEmitter template on the canvas at the pointer, and the
// effect goes once the emitter's particles have lived out (game time).
#pragma once

#include <string>

#include "engine/core/ObjectHandle.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneBehaviour.h"
#include "engine/core/Vec2.h"

namespace engine {
class Canvas;
}

namespace game {

class ClickParticleSpawner final : public engine::SceneBehaviour {
public:
    static constexpr const char* kNoTemplateError = "Префаб частиц не назначен в инспекторе!";

    // The effect's template path; empty when none is authored.
    std::string ClickParticleTemplate;
    // The canvas the effects are made on: by default the one on the same object. It belongs to
    // the spawner's template, so it lives as long as the spawner.
    engine::Canvas* MyCanvas = nullptr;

    void OnCreate() override;
    void Update() override;

private:
    void Spawn(engine::Vec2 canvasPoint);
    static engine::Routine RemoveAfter(engine::ObjectHandle effect, float seconds);
};

}  // namespace game
