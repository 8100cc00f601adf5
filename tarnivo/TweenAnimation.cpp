// TweenAnimation: the default step tween, its settings and its fields.
#include "tarnivo/TweenAnimation.h"

#include "engine/core/Platform.h"
#include "engine/tween/TweenEngine.h"
#include "tarnivo/FieldReader.h"

namespace tarnivo {

// Turns a step's settings into a tween and its parameters. GetTweenAnimation creates the progress
// tween whose updates reach the kind's Interpolate, and SetTweenParams gathers ease, events and
// loops and applies them to a tween. The callbacks capture this, so the step must outlive any
// tween that can still call them. Read fills the settings from a template and has to run before
// the tween is built, because Duration and the enable flags are used at that point.
engine::TweenHandle TweenAnimation::GetTweenAnimation() {
    tween_ = engine::Platform::Tweens().Value(0, 1, Duration, [this](float v) { Interpolate(v); });
    return tween_;
}

void TweenAnimation::ApplyToEase(TweenParams& params) const {
    if (UseCustomCurve()) {
        params.curve = Curve;
    } else {
        // The set may have been filled before, so a leftover curve is cleared when the step uses a
        // named ease.
        params.curve.reset();
        params.ease = EaseType;
        params.overshoot = engine::kDefaultOvershoot;
        params.period = engine::kDefaultPeriod;
    }
}

// The enable flags are tested here, but the events are looked up when they fire. A listener added
// later is still called, while a flag changed later has no effect on these parameters.
void TweenAnimation::ApplyToEvent(TweenParams& params) {
    if (EnableOnStartEvent) {
        params.onStart = [this] { onStartEvent_.Invoke(); };
    }
    if (EnableOnFinishedEvent) {
        params.onComplete = [this] { onFinishedEvent_.Invoke(); };
    }
    if (EnableOnProgressEvent) {
        params.onUpdate = [this] { onProgressEvent_.Invoke(); };
    }
}

void TweenAnimation::ApplyToEase(const engine::TweenHandle& tween) const {
    if (!tween.IsActive()) {
        return;
    }
    if (UseCustomCurve()) {
        tween.SetEase(Curve);
    } else {
        tween.SetEase(EaseType);
    }
}

void TweenAnimation::ApplyToEvent(const engine::TweenHandle& tween) {
    if (!tween.IsActive()) {
        return;
    }
    if (EnableOnStartEvent) {
        tween.OnStart([this] { onStartEvent_.Invoke(); });
    }
    if (EnableOnFinishedEvent) {
        tween.OnComplete([this] { onFinishedEvent_.Invoke(); });
    }
    if (EnableOnProgressEvent) {
        tween.OnUpdate([this] { onProgressEvent_.Invoke(); });
    }
}

const engine::TweenHandle& TweenAnimation::SetTweenParams(const engine::TweenHandle& tween) {
    TweenParams params;
    ApplyToEase(params);
    ApplyToEvent(params);
    // With Loops off, NumberOfCycles and LoopMode are ignored and params keeps its defaults.
    if (Loops) {
        params.loops = NumberOfCycles;
        params.loopType = LoopMode;
    }
    return params.ApplyTo(tween);
}

void TweenAnimation::Read(FieldReader& fields) {
    fields.Read("enabled", Enabled);
    fields.Read("sequenceType", Sequence);
    fields.Read("easeType", EaseType);
    fields.Read("loops", Loops);
    fields.Read("numberOfCycles", NumberOfCycles);
    // Checked even when loops is off: -1 and 0 pass, -2 fails.
    if (NumberOfCycles < -1) {
        fields.Fail("numberOfCycles", "is below -1 (-1 is endless)");
    }
    fields.Read("loopType", LoopMode);
    fields.Read("minDuration", MinDuration);
    fields.Read("duration", Duration);
    if (Duration < 0) {
        fields.Fail("duration", "is negative");
    }
    fields.Read("nameTarget", NameTarget);
    fields.Read("curve", Curve);
    fields.Read("enableOnStartEvent", EnableOnStartEvent);
    fields.Read("enableOnFinishedEvent", EnableOnFinishedEvent);
    fields.Read("enableOnProgressEvent", EnableOnProgressEvent);
    fields.ReadEvent("onStartEvent", onStartEvent_);
    fields.ReadEvent("onFinishedEvent", onFinishedEvent_);
    fields.ReadEvent("onProgressEvent", onProgressEvent_);
}

}  // namespace tarnivo
