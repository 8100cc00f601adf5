// SettingChanger: looks its image and button up by handle each time, as either may go first.
#include "game/services/SettingChanger.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/frame/HandlerContainer.h"
#include "game/services/IHapticHandler.h"
#include "game/services/ISoundHandler.h"

namespace game {
namespace {

template <class T>
T* ComponentOn(const engine::ObjectHandle& handle) {
    engine::SceneObject* object = handle.Get();
    return object ? object->GetComponent<T>() : nullptr;
}

}  // namespace

SettingChanger::SettingChanger(SettingType type, engine::ObjectHandle image,
                               engine::ObjectHandle button, std::string activeSprite,
                               std::string inactiveSprite)
    : type_(type),
      image_(image),
      button_(button),
      activeSprite_(std::move(activeSprite)),
      inactiveSprite_(std::move(inactiveSprite)) {}

void SettingChanger::OnCreate() {
    HandlerContainer& handlers = HandlerContainer::Container();
    if (type_ == SettingType::Sound) {
        settings_ = handlers.Get<ISoundHandler>();
    } else {
        settings_ = handlers.Get<IHapticHandler>();
    }
    if (auto* button = ComponentOn<engine::Button>(button_)) {
        button->OnClick.Subscribe({this, &SettingChanger::ButtonClick});
    }
}

void SettingChanger::OnEnable() {
    UpdateDisplay();
}

void SettingChanger::OnDestroy() {
    if (auto* button = ComponentOn<engine::Button>(button_)) {
        button->OnClick.Unsubscribe({this, &SettingChanger::ButtonClick});
    }
}

void SettingChanger::ButtonClick() {
    settings_->ChangeStatus();
    UpdateDisplay();
}

void SettingChanger::UpdateDisplay() {
    if (auto* image = ComponentOn<engine::Image>(image_)) {
        image->SetSprite(settings_->IsActive() ? activeSprite_ : inactiveSprite_);
    }
}

}  // namespace game
