// SettingChanger: a toggle button for the sound or the vibration setting; its image shows the
// active or the inactive look: a sprite, and a colour where one is given (images are drawn by
// colour, so the colour is what a player sees change), and, where the template has them, an
// "ON" or "OFF" label and a knob at the right or left end of its track, so the state reads
// without telling colours apart.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/ObjectHandle.h"
#include "engine/core/SceneBehaviour.h"
#include "game/services/SettingType.h"

namespace game {

class ISettings;

class SettingChanger final : public engine::SceneBehaviour {
public:
    struct Looks {
        std::string ActiveSprite;
        std::string InactiveSprite;
        std::optional<engine::Color> ActiveColor;
        std::optional<engine::Color> InactiveColor;
        std::string ActiveText = "ON";
        std::string InactiveText = "OFF";
    };
    // The optional parts that show the state by word and by shape; empty handles when absent.
    struct Marks {
        engine::ObjectHandle StateLabel;
        engine::ObjectHandle Knob;
    };

    // The image and the button are found on the given objects, which may be destroyed first.
    SettingChanger(SettingType type, engine::ObjectHandle image, engine::ObjectHandle button,
                   Looks looks, Marks marks = {});

    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void ButtonClick();
    void UpdateDisplay();
    void UpdateMarks(bool active);

    SettingType type_;
    engine::ObjectHandle image_;
    engine::ObjectHandle button_;
    Looks looks_;
    Marks marks_;
    // A registry handler: lives for the whole run.
    ISettings* settings_ = nullptr;
};

}  // namespace game
