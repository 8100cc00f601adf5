// SceneLoader: loads a scene in the background on the routine runner and reports when done.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Routine.h"

namespace game {

class SceneLoader {
public:
    static void LoadScene(const std::string& sceneName, std::function<void()> onCompleted);
    // Polls the load once per frame; a scene that cannot be loaded never completes.
    static engine::Routine LoadSceneAsynchronously(std::string sceneName,
                                                   std::function<void()> onCompleted);
};

}  // namespace game
