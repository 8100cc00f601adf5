// SafeArea: fits its UI rectangle, once when it starts, to the part of the screen that no notch
// or rounded corner covers.
#pragma once

#include "engine/core/SceneBehaviour.h"

namespace game {

class SafeArea : public engine::SceneBehaviour {
public:
    void OnStart() override;
};

}  // namespace game
