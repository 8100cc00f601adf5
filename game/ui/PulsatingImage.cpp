/*
 * Rewrites the scale each frame from a sine of game time, based on the scale stored at start, so
 * no error builds up over frames.
 */
#include "game/ui/PulsatingImage.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"

namespace game {

void PulsatingImage::OnStart() {
    originalScale_ = GetTransform().LocalScale();
}

void PulsatingImage::Update() {
    const double phase = GetScene().Time().time * PulseSpeed;
    // Maps the sine from -1..1 to 0..1; at phase 0 this is 0.5, midway between the factors.
    const float k = std::clamp(static_cast<float>((std::sin(phase) + 1) * 0.5), 0.0f, 1.0f);
    GetTransform().SetLocalScale(originalScale_ * (MinScale + (MaxScale - MinScale) * k));
}

}  // namespace game
