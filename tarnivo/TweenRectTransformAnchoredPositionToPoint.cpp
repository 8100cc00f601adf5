// TweenRectTransformAnchoredPositionToPoint: the end point on screen and the flight to it.
#include "tarnivo/TweenRectTransformAnchoredPositionToPoint.h"

#include "engine/core/SceneObject.h"

namespace tarnivo {
namespace {

// The rectangle's size without the scales of it and its parents.
engine::Vec2 UnscaledSize(const engine::RectTransform& rect) {
    // Flies a rectangle in a straight line from From to a point derived from another object. The
    // first write computes that point with EndPoint and stores it in To; later writes only
    // interpolate by Timer. EndPoint goes from canvas pixels to the parent's unscaled units, then
    // allows for anchors and pivot. The canvas lookup is separate and the flight does not use it.
    const engine::RectF laid = rect.Rect();
    const engine::Vec2 scale = rect.Scale();
    // A zero scale gives size 0 instead of a division by zero; a laid-out width of 200 at scale 2
    // gives 100.
    return {scale.x != 0 ? laid.w / scale.x : 0, scale.y != 0 ? laid.h / scale.y : 0};
}

// The rectangle's pivot in canvas pixels.
engine::Vec2 PivotPoint(const engine::RectTransform& rect) {
    const engine::RectF laid = rect.Rect();
    const engine::Vec2 pivot = rect.Pivot();
    return {laid.x + laid.w * pivot.x, laid.y + laid.h * pivot.y};
}

}  // namespace

void TweenRectTransformAnchoredPositionToPoint::SetCurrent(engine::Vec2) {
    engine::RectTransform* rect = Target.Get();
    if (!rect || !ToPoint) {
        return;
    }
    // Overwrites any To set earlier. Clearing the flag keeps the end fixed, so a ToPoint that
    // moves later is not followed until UpdatePoint is set again.
    if (UpdatePoint) {
        To = EndPoint();
        UpdatePoint = false;
    }
    // Timer is not clamped, so values beyond 0 to 1 overshoot the ends. From 10 to 110 at Timer
    // 0.25 gives 35.
    rect->SetAnchoredPosition({From.x + (To.x - From.x) * Timer, From.y + (To.y - From.y) * Timer});
}

engine::Vec2 TweenRectTransformAnchoredPositionToPoint::EndPoint() const {
    const engine::RectTransform* rect = Target.Get();
    const engine::Transform* toPoint = ToPoint.Get();
    if (!rect || !toPoint) {
        return {};
    }
    engine::Vec2 screen;
    const engine::RectTransform* toRect = toPoint->Owner().GetComponent<engine::RectTransform>();
    if (toRect && !NotToCanvas) {
        screen = PivotPoint(*toRect);
    } else {
        const engine::Vec3 world = toPoint->Position();
        screen = Camera ? Camera(world) : engine::Vec2{world.x, world.y};
    }
    const engine::SceneObject* parentObject = rect->Object().Parent();
    const engine::RectTransform* parent =
        parentObject ? parentObject->GetComponent<engine::RectTransform>() : nullptr;
    if (!parent) {
        return {};
    }
    const engine::Vec2 parentScale = parent->Scale();
    const engine::Vec2 origin = PivotPoint(*parent);
    // Offset from the parent's pivot in the parent's own units: 300 pixels across at scale 2
    // become 150.
    const engine::Vec2 local{parentScale.x != 0 ? (screen.x - origin.x) / parentScale.x : 0,
                             parentScale.y != 0 ? (screen.y - origin.y) / parentScale.y : 0};
    const engine::Vec2 parentSize = UnscaledSize(*parent);
    const engine::Vec2 size = UnscaledSize(*rect);
    const engine::Vec2 min = rect->AnchorMin();
    const engine::Vec2 max = rect->AnchorMax();
    const engine::Vec2 pivot = rect->Pivot();
    // Anchors centred at 0.5 make the anchor term zero; with both at 1 and a parent 400 wide, 200
    // is taken off x.
    return {local.x - parentSize.x * (min.x + max.x - 1) * 0.5f - size.x * (pivot.x - 0.5f),
            local.y - parentSize.y * (min.y + max.y - 1) * 0.5f - size.y * (pivot.y - 0.5f)};
}

engine::Canvas* TweenRectTransformAnchoredPositionToPoint::GetCanvas() {
    // A found canvas is kept even if it is disabled later; a failed search stores nothing, so the
    // next call walks up the parents again.
    if (!canvas_) {
        const engine::RectTransform* rect = Target.Get();
        for (engine::SceneObject* o = rect ? &rect->Object() : nullptr; o; o = o->Parent()) {
            engine::Canvas* canvas = o->GetComponent<engine::Canvas>();
            if (canvas && canvas->IsActiveAndEnabled()) {
                canvas_ = *canvas;
                canvasRect_ = TargetRef<engine::RectTransform>::On(*o);
                break;
            }
        }
    }
    return canvas_.Get();
}

engine::RectTransform* TweenRectTransformAnchoredPositionToPoint::CanvasRect() {
    // Called for its side effect: the search that finds the canvas also fills canvasRect_.
    GetCanvas();
    return canvasRect_.Get();
}

void TweenRectTransformAnchoredPositionToPoint::Read(FieldReader& fields) {
    // The inherited fields come first, then this step's own. Camera is not among them and has to
    // be set in code.
    TweenProperty::Read(fields);
    fields.Read("toPoint", ToPoint);
    fields.Read("canPos", CanPos);
    fields.Read("updatePoint", UpdatePoint);
    fields.Read("notToCanvas", NotToCanvas);
}

}  // namespace tarnivo
