// LoaderDots: shows a turning loader, since the UI draws no rotation: the object's children
// stand on a circle at its rotation, the first as the head and the others trailing behind it,
// fainter each.
#pragma once

#include "engine/core/SceneBehaviour.h"

namespace game {

class LoaderDots : public engine::SceneBehaviour {
public:
    static constexpr float kDefaultRadius = 60;

    // Canvas pixels from the object's pivot to each dot's.
    float Radius = kDefaultRadius;

    void OnEnable() override;
    void Update() override;

private:
    void PlaceDots();
};

}  // namespace game
