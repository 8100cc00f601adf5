/*
 * Makes views from their templates and keeps them by type, so that Cached can find them later. The
 * constructor works out the canvas match from the screen, and Create hands it to each new view
 * before initializing it.
 */
#include "game/ui/ViewContainer.h"

#include <stdexcept>

#include "engine/core/Device.h"
#include "engine/core/Platform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/core/DirectoryConstants.h"
#include "game/ui/BaseView.h"

namespace game {

ViewContainer::ViewContainer(UIInitialData parameters) : initial_(parameters) {
    CalculateCanvasMatch();
}

float ViewContainer::CanvasMatchFor(float width, float height) {
    // A ratio exactly at the limit still counts as portrait and gives 0.
    return width / height > kPortraitRatio ? 1.0f : 0.0f;
}

void ViewContainer::CalculateCanvasMatch() {
    const engine::Vec2 screen = engine::Platform::GetDevice().ScreenSize();
    match_ = CanvasMatchFor(screen.x, screen.y);
}

BaseView* ViewContainer::Cached(std::type_index type) const {
    auto it = views_.find(type);
    return it == views_.end() ? nullptr : it->second;
}

BaseView& ViewContainer::Create(std::type_index type, const std::string& className, bool isHide,
                                TypeCheck isRightType) {
    const std::string path = std::string(DirectoryConstants::ViewsFolderPath) + className;
    engine::SceneManager& scenes = engine::Platform::Scenes();
    std::string error;
    engine::SceneObject* instance = scenes.Instantiate(path, initial_.UIParent, &error);
    if (!instance) {
        throw std::runtime_error("view " + className + " cannot be made: " + error);
    }
    BaseView* view = instance->GetComponent<BaseView>();
    if (!view || !isRightType(*view)) {
        // The instance already exists in the scene, so it is destroyed before the throw; otherwise
        // a wrong template would leave a stray object behind.
        scenes.GetScene().Destroy(*instance);
        throw std::runtime_error("view template " + path + " holds no " + className);
    }
    view->CorrectCanvasScaler(match_);
    view->Initialize();
    if (isHide) {
        view->Hide();
    }
    // Stored last, so a view whose Initialize throws is never found by Cached.
    views_.emplace(type, view);
    return *view;
}

}  // namespace game
