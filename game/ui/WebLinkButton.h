// WebLinkButton: a button that opens a web link in the player's browser when clicked; only
// http and https links are opened (the device's link opener refuses anything else, naming it).
#pragma once

#include <string>

#include "engine/core/SceneBehaviour.h"

namespace game {

class WebLinkButton final : public engine::SceneBehaviour {
public:
    std::string Url;

    // Listens to the Button on the same object, which lives as long as this component.
    void OnCreate() override;
    void OpenLink();
};

}  // namespace game
