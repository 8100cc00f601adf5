// CanvasScaler: the scale factor from an output size.
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CanvasScaler::SetReferenceResolution(Vec2 resolution) {
    // ScaleFactor divides by both sides and takes logarithms, so zero or negative sides must never
    // be stored. NaN fails the comparisons too.
    if (resolution.x > 0 && resolution.y > 0) {
        referenceResolution_ = resolution;
    }
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    match_ = std::clamp(match, 0.0f, 1.0f);
}

float CanvasScaler::ScaleFactor(Vec2 outputSize) const {
    if (outputSize.x <= 0 || outputSize.y <= 0) {
        return 1;
    }
    // For a 1080 by 1920 reference and a 2160 by 1920 output the logarithms are 1 and 0; a match
    // of 0.5 gives 2 to the power 0.5, about 1.41.
    const float logWidth = std::log2(outputSize.x / referenceResolution_.x);
    const float logHeight = std::log2(outputSize.y / referenceResolution_.y);
    return std::exp2(logWidth + (logHeight - logWidth) * match_);
}

}  // namespace engine
