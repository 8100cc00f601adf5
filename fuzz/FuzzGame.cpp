// FuzzGame: a fresh runtime of the game per fuzz input, silent, on the virtual clock.
#include "fuzz/FuzzGame.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/flow/GameBootstrapper.h"

namespace fuzz {
namespace {

constexpr const char* kUiRoot = "UIRoot";

}  // namespace

FuzzGame::FuzzGame() : game_(RAILBOX_ASSETS_DIR, {}, "fuzz") {
    engine::Log::SetLevel(engine::LogLevel::Off);
}

engine::SceneObject* FuzzGame::Boot() {
    std::string error;
    if (!game_.Boot(&error)) {
        return nullptr;
    }
    const game::GameBootstrapper* bootstrapper = game::GameBootstrapper::Instance();
    return bootstrapper ? bootstrapper->Object().Find(kUiRoot) : nullptr;
}

void FuzzGame::Run(int frames) {
    for (int i = 0; i < frames; ++i) {
        game_.Runtime().Step();
    }
}

}  // namespace fuzz
