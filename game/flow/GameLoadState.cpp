/*
 * Loads the level scene, runs the loading bar and prepares the maps before play. Enter asks for
 * the scene and hooks the end of the bar; when the scene is there, Initialize shows the bar and
 * gives the entry point the maps of the stored level and the one after it. The end of the bar, not
 * of the scene load, moves the game on to gameplay.
 */
#include "game/flow/GameLoadState.h"

#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/ResourceStore.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/core/ConstantValues.h"
#include "game/core/LevelParameters.h"
#include "game/core/SceneNameConstants.h"
#include "game/core/ServiceContainer.h"
#include "game/flow/GameplayState.h"
#include "game/flow/SceneLoader.h"
#include "game/flow/StateMachine.h"
#include "game/level/LevelConfigLoader.h"
#include "game/ui/GameLoadView.h"
#include "game/ui/IViewContainer.h"
#include "game/world/EntryPoint.h"
#include "game/world/Map.h"

namespace game {

// Looked up on first use and then kept, so the view container has to be registered by the time the
// state is entered, not when it is built.
GameLoadView& GameLoadState::View() {
    if (!view_) {
        view_ = &ServiceContainer::Container().Get<IViewContainer>()->GetView<GameLoadView>(true);
    }
    return *view_;
}

void GameLoadState::Enter(LoadDurationValue durationValue) {
    SceneLoader::LoadScene(SceneNameConstants::LevelScene,
                           [this, durationValue] { Initialize(durationValue); });
    isActive_ = true;
    View().OnLoadingComplete = [this] { LoadingComplete(); };
}

void GameLoadState::Initialize(LoadDurationValue durationValue) {
    // The scene may finish loading after the state was left; its bar would then enter gameplay.
    if (isActive_) {
        View().Show(durationValue.Duration);
    }
    // A scene or a level that cannot be played is refused, and logged, by the gameplay state.
    EntryPoint* entryPoint = engine::Platform::Scenes().GetScene().FindObjectOfType<EntryPoint>();
    if (!entryPoint) {
        return;
    }
    // The maps are spawned even if the state has been left meanwhile; only the bar depends on
    // isActive_.
    SpawnMap(*entryPoint);
    SpawnNextMap(*entryPoint);
}

void GameLoadState::SpawnMap(EntryPoint& entryPoint) {
    // Asks for no error text, unlike SpawnNextMap, because the gameplay state reports this level
    // itself.
    if (Map* map =
            entryPoint.InstantiateMapOfLevel(LevelParameters::LevelNumberAtStart(), nullptr)) {
        entryPoint.SetMap(map);
    }
}

void GameLoadState::SpawnNextMap(EntryPoint& entryPoint) {
    // Read after SpawnMap, which has by then replaced a stored number that names no level; with 1
    // stored in its place, the next level is 2.
    const int next = LevelParameters::LevelNumber() + 1;
    // The limit is tested first, so no path is asked for beyond it: on level MaxLevel, `next` is
    // MaxLevel + 1 and nothing is prefetched.
    if (next > ConstantValues::MaxLevel ||
        !engine::Platform::Resources().Exists(LevelConfigLoader::ConfigPath(next))) {
        return;
    }
    std::string error;
    if (Map* map = entryPoint.InstantiateMapOfLevel(next, &error)) {
        entryPoint.SetNextMap(map);
    } else {
        engine::Log::Warning(error);
    }
}

void GameLoadState::LoadingComplete() {
    stateMachine_.Enter<GameplayState>();
}

void GameLoadState::Exit() {
    View().Hide();
    isActive_ = false;
}

}  // namespace game
