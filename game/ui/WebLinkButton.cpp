// WebLinkButton: the click handed to the device's link opener.
#include "game/ui/WebLinkButton.h"

#include "engine/core/Device.h"
#include "engine/core/Platform.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/LinkOpener.h"
#include "engine/ui/Button.h"

namespace game {

void WebLinkButton::OnCreate() {
    if (engine::Button* button = Object().GetComponent<engine::Button>()) {
        button->OnClick.Subscribe({this, &WebLinkButton::OpenLink});
    }
}

void WebLinkButton::OpenLink() {
    engine::Platform::GetDevice().Links().Open(Url);
}

}  // namespace game
