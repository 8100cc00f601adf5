// SettingChanger: looks its image and button up by handle each time, as either may go first.
#include "game/services/SettingChanger.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/core/HandlerContainer.h"
#include "game/services/IHapticHandler.h"
#include "game/services/ISoundHandler.h"

namespace game {
namespace {

template <class T>
T* ComponentOn(const engine::ObjectHandle& handle) {
    // A destroyed object and a missing component both come back as nullptr, so callers need only
    // one check.
    engine::SceneObject* object = handle.Get();
    return object ? object->GetComponent<T>() : nullptr;
}

}  // namespace

SettingChanger::SettingChanger(SettingType type, engine::ObjectHandle image,
                               engine::ObjectHandle button, Looks looks, Marks marks)
    : type_(type), image_(image), button_(button), looks_(std::move(looks)), marks_(marks) {}

void SettingChanger::OnCreate() {
    // A view built without the game's handlers (tools, view tests) has a switch that does
    // nothing.
    const HandlerContainer& handlers = HandlerContainer::Container();
    if (type_ == SettingType::Sound) {
        settings_ = handlers.Find<ISoundHandler>();
    } else {
        settings_ = handlers.Find<IHapticHandler>();
    }
    if (auto* button = ComponentOn<engine::Button>(button_)) {
        // OnDestroy has to pass the same object and method pair to take this subscription off
        // again.
        button->OnClick.Subscribe({this, &SettingChanger::ButtonClick});
    }
}

// The changer does not listen to ONStatusChanged, so a flip made elsewhere shows only at the next
// enable or click. Refreshing here brings a reopened view up to date.
void SettingChanger::OnEnable() {
    UpdateDisplay();
}

void SettingChanger::OnDestroy() {
    if (auto* button = ComponentOn<engine::Button>(button_)) {
        button->OnClick.Unsubscribe({this, &SettingChanger::ButtonClick});
    }
}

void SettingChanger::ButtonClick() {
    if (!settings_) {
        return;
    }
    settings_->ChangeStatus();
    UpdateDisplay();
}

void SettingChanger::UpdateDisplay() {
    auto* image = ComponentOn<engine::Image>(image_);
    // Without an image the label and the knob are not updated either, since UpdateMarks is called
    // only further down.
    if (!image || !settings_) {
        return;
    }
    const bool active = settings_->IsActive();
    image->SetSprite(active ? looks_.ActiveSprite : looks_.InactiveSprite);
    // Refers to the chosen optional in looks_ without copying it; when it is empty the image keeps
    // the colour it has.
    if (const std::optional<engine::Color>& color =
            active ? looks_.ActiveColor : looks_.InactiveColor) {
        image->SetColor(*color);
    }
    UpdateMarks(active);
}

void SettingChanger::UpdateMarks(bool active) {
    if (auto* label = ComponentOn<engine::TextLabel>(marks_.StateLabel)) {
        label->SetText(active ? looks_.ActiveText : looks_.InactiveText);
    }
    if (auto* knob = ComponentOn<engine::RectTransform>(marks_.Knob)) {
        // On gives 1, the parent's right end, and off gives 0, the left. The pivot takes the same
        // x, so the knob's own right or left edge is what is placed against that end, and it does
        // not hang half outside. The y values are kept as the template set them.
        const float end = active ? 1.0f : 0.0f;
        const engine::Vec2 anchorMin = knob->AnchorMin();
        const engine::Vec2 anchorMax = knob->AnchorMax();
        knob->SetAnchors({end, anchorMin.y}, {end, anchorMax.y});
        knob->SetPivot({end, knob->Pivot().y});
    }
}

}  // namespace game
