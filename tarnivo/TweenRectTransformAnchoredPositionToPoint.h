// TweenRectTransformAnchoredPositionToPoint: a step that flies a UI rectangle from `From` to
// the place on screen of another object (a UI rectangle, or a world object seen through the
// game's camera), by its anchored position. The end point is fixed at the first write of a
// run; setting UpdatePoint makes the next write compute it again.
#pragma once

#include <functional>

#include "engine/core/Transform.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tarnivo/StepKindInfo.h"
#include "tarnivo/TweenProperty.h"
#include "tarnivo/TweenRectTransformProperty.h"
#include "tarnivo/TweenVector2.h"

namespace tarnivo {

// Reads the anchored position; the flight writes it itself.
struct RectTransformAnchoredPositionToPoint : RectTransformAnchoredPosition {
    static constexpr StepKindInfo Info{"TweenRectTransformAnchoredPositionToPoint",
                                       "Rect Transform/Anchored Position to Point",
                                       "Rect Transform Anchored Position to Point"};
};

class TweenRectTransformAnchoredPositionToPoint
    : public TweenProperty<TweenVector2, RectTransformAnchoredPositionToPoint> {
public:
    // Maps a world position to canvas pixels.
    using Projection = std::function<engine::Vec2(engine::Vec3 world)>;

    // Where to fly.
    TargetRef<engine::Transform> ToPoint;
    // The game's camera as seen on the canvas; without one a world object's (x, y) is taken
    // as its canvas point.
    Projection Camera;
    // Kept for the authoring tools; the flight does not read it.
    engine::Vec3 CanPos{};
    bool UpdatePoint = true;
    // Treat ToPoint as a world object even when it is a UI rectangle.
    bool NotToCanvas = false;

    // Ignores the value handed in: the flight runs on Timer from From to the end point.
    void SetCurrent(engine::Vec2 value) override;
    void Read(FieldReader& fields) override;

    // Where the target's anchored position puts its centre on ToPoint; zero while the target
    // or ToPoint is missing or the target has no parent rectangle.
    engine::Vec2 EndPoint() const;
    // The first active and enabled canvas at or above the target, found on first use.
    engine::Canvas* GetCanvas();
    engine::RectTransform* CanvasRect();

private:
    TargetRef<engine::Canvas> canvas_;
    TargetRef<engine::RectTransform> canvasRect_;
};

}  // namespace tarnivo
