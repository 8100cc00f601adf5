// TweenHandle: a checked reference to a tween or sequence of a TweenEngine. It reads as
// inactive once the tween is killed (also when it killed itself on completing); operations on
// an inactive handle do nothing. The engine must outlive every handle that is still used.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/FrameTime.h"
#include "engine/core/ObjectHandle.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine {

class TweenEngine;
struct TweenCore;

class TweenHandle {
public:
    using Callback = std::function<void()>;

    TweenHandle() = default;

    bool IsActive() const;
    // Active and running (a paused, completed or rewound tween is not playing). A tween
    // inside a sequence plays when its sequence does.
    bool IsPlaying() const;
    bool IsComplete() const;
    bool IsBackward() const;
    // Seconds along the timeline, delay excluded; with includeLoops false, within the
    // current cycle. Duration of an endless tween with loops is infinite.
    double Elapsed(bool includeLoops = true) const;
    double Duration(bool includeLoops = true) const;
    int CompletedLoops() const;

    // Playback control. A tween inside a sequence is played by its sequence and ignores
    // these; Complete and Rewind are ignored from the tween's own callbacks.
    void Play() const;
    void Pause() const;
    void TogglePause() const;
    void PlayForward() const;
    // Plays toward the start. A tween at its start that has not run since it was made or
    // rewound first moves to its end without callbacks, so it plays through from the end.
    void PlayBackward() const;
    // Moves to the end at once; the tween's own OnComplete always fires, the callbacks met on
    // the way (a sequence's items, nested tweens' events) only withCallbacks. Endless tweens
    // ignore it.
    void Complete(bool withCallbacks = false) const;
    // Back to the start without callbacks, and paused; includeDelay also restarts the delay.
    void Rewind(bool includeDelay = true) const;
    void Kill(bool complete = false) const;

    // Settings. Delay and loops apply only before the tween starts and not to a tween that
    // is already inside a sequence.
    const TweenHandle& SetTarget(const void* target) const;
    // A tween whose target object is destroyed is killed without any callback.
    const TweenHandle& SetTarget(ObjectHandle object) const;
    const TweenHandle& SetId(const void* id) const;
    const TweenHandle& SetAutoKill(bool autoKill) const;
    const TweenHandle& SetUpdate(TimeKind kind) const;
    const TweenHandle& SetDelay(float seconds) const;
    const TweenHandle& SetLoops(int count, LoopType type = LoopType::Restart) const;
    // Sequences play without an ease and ignore these.
    const TweenHandle& SetEase(Ease ease, float overshoot = kDefaultOvershoot,
                               float period = kDefaultPeriod) const;
    const TweenHandle& SetEase(AnimationCurve curve) const;

    // Each call replaces the earlier callback of its kind.
    const TweenHandle& OnStart(Callback callback) const;
    const TweenHandle& OnUpdate(Callback callback) const;
    const TweenHandle& OnComplete(Callback callback) const;
    const TweenHandle& OnKill(Callback callback) const;
    const TweenHandle& OnStepComplete(Callback callback) const;

    TweenEngine* Engine() const { return engine_; }
    friend bool operator==(const TweenHandle&, const TweenHandle&) = default;

protected:
    friend class TweenEngine;
    friend class TweenSequence;
    TweenHandle(TweenEngine* engine, std::uint32_t index, std::uint32_t generation)
        : engine_(engine), index_(index), generation_(generation) {}
    TweenCore* Core() const;

    TweenEngine* engine_ = nullptr;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace engine
