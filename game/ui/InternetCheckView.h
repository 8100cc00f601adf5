// InternetCheckView: the loader shown while a connectivity check runs with the screen locked:
// a picture that turns a full circle each second for as long as it is shown.
#pragma once

#include "game/ui/BaseView.h"

namespace engine {
class Transform;
}

namespace game {

class InternetCheckView final : public BaseView {
public:
    static constexpr const char* ClassName = "InternetCheckView";
    // One clockwise turn a second, seen from the front.
    static constexpr float kTurnDegrees = -360;
    static constexpr float kTurnSeconds = 1;

    // The spinning picture, a child of the view living as long as it.
    engine::Transform* Loader = nullptr;

    // Starts the turn from 0, also when already shown; each loop goes on from where the last
    // ended.
    void Show() override;
    // Drops the turn where it is, without completing it.
    void Hide() override;
};

}  // namespace game
