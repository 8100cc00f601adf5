// SettingChanger: a toggle button for the sound or the vibration setting; its image shows the
// active or the inactive sprite.
#pragma once

#include <string>

#include "engine/core/ObjectHandle.h"
#include "engine/core/SceneBehaviour.h"
#include "game/services/SettingType.h"

namespace game {

class ISettings;

class SettingChanger final : public engine::SceneBehaviour {
public:
    // The image and the button are found on the given objects, which may be destroyed first.
    SettingChanger(SettingType type, engine::ObjectHandle image, engine::ObjectHandle button,
                   std::string activeSprite, std::string inactiveSprite);

    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void ButtonClick();
    void UpdateDisplay();

    SettingType type_;
    engine::ObjectHandle image_;
    engine::ObjectHandle button_;
    std::string activeSprite_;
    std::string inactiveSprite_;
    // A registry handler: lives for the whole run.
    ISettings* settings_ = nullptr;
};

}  // namespace game
