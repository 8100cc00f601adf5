// TweenSplash: a step layer that sweeps a two-float value diagonally across a UI rectangle,
// from just beyond its top-left corner to just beyond its bottom-right corner (a shine). The
// end points are taken from the rectangle at the first interpolation, unless stored already.
#pragma once

#include "engine/core/Vec2.h"
#include "engine/ui/RectTransform.h"
#include "tarnivo/TweenFromToTarget.h"

namespace tarnivo {

template <class TTarget>
class TweenSplash : public TweenFromTo<engine::Vec2, TTarget> {
public:
    // The rectangle to sweep across.
    TargetRef<engine::RectTransform> RectTransform;
    // How far beyond the corners the sweep starts and ends, in canvas pixels.
    float Offset = 0;
    // The end points are already computed.
    bool SetPositionToggle = false;

    void Interpolate(float factor) override {
        if (!SetPositionToggle) {
            if (engine::RectTransform* rect = RectTransform.Get()) {
                // The rectangle's corners about its pivot, unscaled; canvas y points down, so
                // the top-left corner has the smaller y.
                const engine::RectF laid = rect->Rect();
                const engine::Vec2 scale = rect->Scale();
                const float w = scale.x != 0 ? laid.w / scale.x : 0;
                const float h = scale.y != 0 ? laid.h / scale.y : 0;
                const engine::Vec2 pivot = rect->Pivot();
                const engine::Vec2 topLeft{-pivot.x * w, -pivot.y * h};
                const engine::Vec2 bottomRight{(1 - pivot.x) * w, (1 - pivot.y) * h};
                this->From = {topLeft.x - Offset, topLeft.y - Offset};
                this->To = {bottomRight.x + Offset, bottomRight.y + Offset};
                SetPositionToggle = true;
            }
        }
        const engine::Vec2 from = this->From;
        const engine::Vec2 to = this->To;
        this->SetCurrent({from.x + (to.x - from.x) * factor, from.y + (to.y - from.y) * factor});
    }

    void Read(FieldReader& fields) override {
        TweenFromTo<engine::Vec2, TTarget>::Read(fields);
        fields.ReadTarget("rectTransform", RectTransform, "RectTransform");
        fields.Read("offset", Offset);
        fields.Read("setPositionToggle", SetPositionToggle);
    }
};

}  // namespace tarnivo
