// UIInitialData: where the views are made: the parent every view is put under.
#pragma once

namespace engine {
class SceneObject;
}

namespace game {

struct UIInitialData {
    // Parent of every view; lives under the bootstrapper, so it survives scene loads.
    engine::SceneObject* UIParent = nullptr;
};

}  // namespace game
