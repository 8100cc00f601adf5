// FuzzGame: a fresh runtime of the game per fuzz input, silent, on the virtual clock.
#include "fuzz/FuzzGame.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/core/HandlerContainer.h"
#include "game/core/ServiceContainer.h"
#include "game/flow/GameBootstrapper.h"
#include "game/flow/GameComponents.h"

namespace fuzz {
namespace {

constexpr const char* kFirstScene = "Bootstrap";
constexpr const char* kUiRoot = "UIRoot";

}  // namespace

void FuzzGame::FreshRegistries::Reset() {
    game::ServiceContainer::Container().Reset();
    game::HandlerContainer::Container().Reset();
}

FuzzGame::FuzzGame() : resources_(RAILBOX_ASSETS_DIR) {
    engine::Log::SetLevel(engine::LogLevel::Off);
    game::RegisterGameComponents(runtime_.Components(), runtime_.Physics());
}

FuzzGame::~FuzzGame() = default;

engine::SceneObject* FuzzGame::Boot() {
    std::string error;
    if (!runtime_.Scenes().LoadSceneNow(kFirstScene, &error)) {
        return nullptr;
    }
    const game::GameBootstrapper* bootstrapper = game::GameBootstrapper::Instance();
    return bootstrapper ? bootstrapper->Object().Find(kUiRoot) : nullptr;
}

void FuzzGame::Run(int frames) {
    for (int i = 0; i < frames; ++i) {
        runtime_.Step();
    }
}

}  // namespace fuzz
