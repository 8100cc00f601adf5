// TweenAnimation: one step of a TweenPlayer: it animates one value of one target over a
// duration with an ease, and the player places its tween in the player's sequence. The kinds
// (TweenTransformPosition, DelayTime, ...) map the eased progress onto their targets.
#pragma once

#include <string>

#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenHandle.h"
#include "tarnivo/AuthoredEvent.h"
#include "tarnivo/Enumerations.h"
#include "tarnivo/StepKindInfo.h"
#include "tarnivo/TweenParams.h"

namespace tarnivo {

class FieldReader;

class TweenAnimation {
public:
    TweenAnimation() = default;
    TweenAnimation(const TweenAnimation&) = delete;
    TweenAnimation& operator=(const TweenAnimation&) = delete;
    virtual ~TweenAnimation() = default;

    // A disabled step is left out of the sequence.
    bool Enabled = true;
    SequenceType Sequence = SequenceType::Append;
    // Custom (37) shapes the progress with Curve.
    engine::Ease EaseType = engine::Ease::Linear;
    bool Loops = false;
    // Cycles when Loops is set; -1 is endless (one cycle inside a sequence).
    int NumberOfCycles = -1;
    engine::LoopType LoopMode = engine::LoopType::Incremental;
    // Kept for the authoring tools; not read when playing.
    float MinDuration = 0.01f;
    float Duration = 0;
    // A label for the authoring tools; not read when playing.
    std::string NameTarget;
    engine::AnimationCurve Curve;
    bool EnableOnStartEvent = false;
    bool EnableOnFinishedEvent = false;
    bool EnableOnProgressEvent = false;

    // Builds the step's tween: by default a float from 0 to 1 over Duration handed to
    // Interpolate. Remembered as Tween().
    virtual engine::TweenHandle GetTweenAnimation();
    // Sets the animated value for the eased progress `factor` (0 at the start, 1 at the end;
    // eases that overshoot pass beyond).
    virtual void Interpolate(float factor) = 0;
    // Puts the target back as it was before the step played.
    virtual void ResetToInitialState() = 0;
    virtual const StepKindInfo& Kind() const = 0;
    // Reads the step's fields from a template; each kind adds its own.
    virtual void Read(FieldReader& fields);

    bool UseCustomCurve() const { return EaseType == engine::Ease::Custom; }
    float TwineDuration() const { return Duration; }
    // The tween most recently built for this step.
    const engine::TweenHandle& Tween() const { return tween_; }

    // Applies ease, events and loops to `tween` in one parameter set; returns it.
    const engine::TweenHandle& SetTweenParams(const engine::TweenHandle& tween);
    void ApplyToEase(TweenParams& params) const;
    void ApplyToEvent(TweenParams& params);
    // Straight onto a tween; nothing happens once the tween is no longer active.
    void ApplyToEase(const engine::TweenHandle& tween) const;
    void ApplyToEvent(const engine::TweenHandle& tween);

    AuthoredEvent& OnStartEvent() { return onStartEvent_; }
    AuthoredEvent& OnFinishedEvent() { return onFinishedEvent_; }
    AuthoredEvent& OnProgressEvent() { return onProgressEvent_; }
    const AuthoredEvent& OnStartEvent() const { return onStartEvent_; }
    const AuthoredEvent& OnFinishedEvent() const { return onFinishedEvent_; }
    const AuthoredEvent& OnProgressEvent() const { return onProgressEvent_; }

protected:
    void SetOnStartEvent(AuthoredEvent event) { onStartEvent_ = std::move(event); }
    void SetOnFinishedEvent(AuthoredEvent event) { onFinishedEvent_ = std::move(event); }
    void SetTween(engine::TweenHandle tween) { tween_ = tween; }

private:
    engine::TweenHandle tween_;
    AuthoredEvent onStartEvent_;
    AuthoredEvent onFinishedEvent_;
    AuthoredEvent onProgressEvent_;
};

}  // namespace tarnivo
