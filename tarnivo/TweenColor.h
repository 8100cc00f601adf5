// TweenColor: a step layer that moves a colour's RGB, its alpha or both, linearly from `From`
// to `To` or along a gradient; the part left out keeps the target's present value.
#pragma once

#include "engine/core/Color.h"
#include "tarnivo/Gradient.h"
#include "tarnivo/TweenFromToTarget.h"

namespace tarnivo {

// Computes a colour for the step's progress and writes it to the target in one SetCurrent call.
// The two toggles choose which channels change, and UseGradient chooses whether they come from the
// gradient or from the line between From and To.
template <class TTarget>
class TweenColor : public TweenFromTo<engine::Color, TTarget> {
public:
    bool UseGradient = false;
    // The type is qualified because the member has the same name.
    tarnivo::Gradient Gradient;
    bool ToggleRGB = true;
    bool ToggleAlpha = true;

    void Interpolate(float factor) override {
        if (!ToggleRGB && !ToggleAlpha) {
            return;
        }
        // With both toggles on, all four channels are overwritten below, so the target need not be
        // read. Otherwise its present colour supplies the channels left out.
        engine::Color value = ToggleRGB && ToggleAlpha ? engine::Color::Clear() : this->Current();
        const engine::Color from = this->From;
        const engine::Color to = this->To;
        if (UseGradient) {
            const engine::Color sample = Gradient.Evaluate(factor);
            if (ToggleAlpha) {
                value.a = sample.a;
            }
            if (ToggleRGB) {
                value.r = sample.r;
                value.g = sample.g;
                value.b = sample.b;
            }
        } else {
            if (ToggleRGB) {
                // The factor is not clamped: from 0.2 to 0.6, a factor of 0.5 gives 0.4 and an
                // overshooting 1.1 gives 0.64.
                value.r = from.r + (to.r - from.r) * factor;
                value.g = from.g + (to.g - from.g) * factor;
                value.b = from.b + (to.b - from.b) * factor;
            }
            if (ToggleAlpha) {
                value.a = from.a + (to.a - from.a) * factor;
            }
        }
        this->SetCurrent(value);
    }

    void Read(FieldReader& fields) override {
        TweenFromTo<engine::Color, TTarget>::Read(fields);
        fields.Read("useGradient", UseGradient);
        fields.Read("gradient", Gradient);
        fields.Read("toggleRGB", ToggleRGB);
        fields.Read("toggleAlpha", ToggleAlpha);
    }
};

}  // namespace tarnivo
