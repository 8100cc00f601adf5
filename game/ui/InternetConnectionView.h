// InternetConnectionView: the no-connection screen a failed connectivity check shows; it stays
// until the player closes it.
#pragma once

#include "game/ui/BaseView.h"

namespace engine {
class Button;
}

namespace game {

class InternetConnectionView final : public BaseView {
public:
    static constexpr const char* ClassName = "InternetConnectionView";

    // A child of the view, living as long as it.
    engine::Button* CloseButton = nullptr;

    void Initialize() override;
};

}  // namespace game
