// SafeArea: fits its UI rectangle, when it starts, to the part of the screen that no notch or
// rounded corner covers, and again whenever the screen or that part changes (a phone turned, a
// page resized), so the bars never slide under a notch.
#pragma once

#include "engine/core/SceneBehaviour.h"
#include "engine/core/Vec2.h"
#include "engine/render/RectF.h"

namespace game {

class SafeArea : public engine::SceneBehaviour {
public:
    void OnStart() override;
    void Update() override;

private:
    void Fit();

    engine::Vec2 fittedScreen_;
    engine::RectF fittedSafe_;
};

}  // namespace game
