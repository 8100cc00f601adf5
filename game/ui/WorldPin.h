// WorldPin: puts its UI rectangle where the level's camera shows another object of its template
// (a trail's head, a feeder), so a hint points at what it is about on every screen shape: a tall
// phone's camera frames the map otherwise than the 9:16 reference. The rectangle sits in a
// parent that fills its canvas, its children placed about it; it is placed again whenever the
// screen changes, and until the camera can see the target.
#pragma once

#include "engine/core/ObjectHandle.h"
#include "engine/core/SceneBehaviour.h"
#include "engine/core/Vec2.h"

namespace game {

class WorldPin : public engine::SceneBehaviour {
public:
    engine::ObjectHandle Target;

    void OnStart() override;
    void Update() override;

private:
    // False while there is no camera or target to place it by.
    bool Place();

    bool placed_ = false;
    engine::Vec2 placedScreen_;
};

}  // namespace game
