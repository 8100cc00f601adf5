// CanvasScaler: scales a canvas of reference pixels to the output, by its width, its height or
// a blend of both, so a layout made for the reference size keeps its proportions on any screen.
#pragma once

#include "engine/core/SceneBehaviour.h"
#include "engine/core/Vec2.h"

namespace engine {

class CanvasScaler : public SceneBehaviour {
public:
    static constexpr Vec2 DefaultReferenceResolution{1080, 1920};

    Vec2 ReferenceResolution() const { return referenceResolution_; }
    // Both sides must be positive; others are refused and the resolution is kept.
    void SetReferenceResolution(Vec2 resolution);
    // 0 scales by width, 1 by height; values between blend the two. Clamped to 0..1.
    float MatchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match);

    // Output pixels per canvas pixel for an output of `outputSize` pixels. The blend is taken on
    // the logarithms of the width and height ratios, so a match of 0.5 gives their geometric mean.
    // An empty output gives 1.
    float ScaleFactor(Vec2 outputSize) const;

private:
    Vec2 referenceResolution_ = DefaultReferenceResolution;
    float match_ = 0;
};

}  // namespace engine
