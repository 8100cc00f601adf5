/*
 * Loads a scene as a coroutine on the registered routine runner, so LoadScene returns to its
 * caller and the result comes through the callback.
 */
#include "game/flow/SceneLoader.h"

#include "engine/core/Platform.h"
#include "engine/core/SceneManager.h"
#include "game/core/IRoutineRunner.h"
#include "game/core/ServiceContainer.h"

namespace game {

void SceneLoader::LoadScene(const std::string& sceneName, std::function<void()> onCompleted) {
    ServiceContainer::Container().Get<IRoutineRunner>()->StartRoutine(
        LoadSceneAsynchronously(sceneName, std::move(onCompleted)));
}

// Both parameters are taken by value: the coroutine outlives the call, and a reference to the
// caller's string could dangle after the first wait.
engine::Routine SceneLoader::LoadSceneAsynchronously(std::string sceneName,
                                                     std::function<void()> onCompleted) {
    using Status = engine::SceneManager::LoadStatus;
    engine::SceneManager& scenes = engine::Platform::Scenes();
    const std::uint64_t ticket = scenes.LoadSceneAsync(sceneName);
    while (scenes.Status(ticket) == Status::Pending) {
        co_await engine::NextFrame{};
    }
    // An empty callback is allowed.
    if (scenes.Status(ticket) == Status::Done && onCompleted) {
        onCompleted();
    }
}

}  // namespace game
