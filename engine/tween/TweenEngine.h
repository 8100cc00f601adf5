// TweenEngine: owns every tween and sequence, advances each on its own clock once per frame
// and kills them by target. Tweens start playing on the next Tick after they are made.
// Objects that tweens write to (through setters, transforms or targets) must outlive their
// tweens or be their target object, whose destruction kills them silently.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/FrameTime.h"
#include "engine/core/ObjectHandle.h"
#include "engine/core/Vec3.h"
#include "engine/tween/TweenDriver.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenSequence.h"

namespace engine {

class Transform;

class TweenEngine {
public:
    TweenEngine();
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;
    // Drops every tween without callbacks.
    ~TweenEngine();

    // A value from its getter's reading at the start to `end`. The setter is required.
    TweenHandle To(std::function<float()> getter, std::function<void(float)> setter, float end,
                   float duration);
    TweenHandle To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end,
                   float duration);
    TweenHandle To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                   float duration);
    // A float from `from` to `to`, with no getter.
    TweenHandle Value(float from, float to, float duration, std::function<void(float)> setter);
    // An alpha through its getter and setter.
    TweenHandle Fade(std::function<float()> getAlpha, std::function<void(float)> setAlpha, float to,
                     float duration);

    // Transform shortcuts: the transform is the target and its object the target object.
    TweenHandle Move(Transform& transform, Vec3 to, float duration);
    TweenHandle LocalMove(Transform& transform, Vec3 to, float duration);
    TweenHandle Scale(Transform& transform, Vec3 to, float duration);
    TweenHandle Scale(Transform& transform, float uniform, float duration);
    // Degrees about the up axis, straight from the present angle (no wrap to the short way).
    TweenHandle Rotate(Transform& transform, float degrees, float duration);
    TweenHandle LocalRotate(Transform& transform, float degrees, float duration);

    TweenSequence Sequence();

    // Advances every playing tween by its clock's delta.
    void Tick(const FrameTime& time);

    // Kill the tweens (not those inside sequences) whose target or id is `target`, or whose
    // target object is `object`; with `complete` they complete first. Return how many.
    int Kill(const void* target, bool complete = false);
    int Kill(ObjectHandle object, bool complete = false);
    int KillAll(bool complete = false);

    // Active tweens and sequences, not counting those inside sequences.
    std::size_t ActiveCount() const;
    std::size_t PlayingCount() const;
    // Every active tween, those inside sequences included.
    std::size_t TotalCount() const { return liveCount_; }

private:
    friend class TweenHandle;
    friend class TweenSequence;

    struct Slot {
        std::uint32_t generation = 1;
        std::unique_ptr<TweenCore> core;
    };
    struct RootRef {
        std::uint32_t index;
        std::uint32_t generation;
    };
    // Callbacks may kill tweens at any depth; their storage is reused only once no engine call
    // is on the stack.
    class BusyScope;

    TweenCore* Find(std::uint32_t index, std::uint32_t generation) const;
    TweenCore& Root(TweenCore& core) const;
    TweenHandle HandleOf(const TweenCore& core);
    TweenCore& Create(bool sequence);
    TweenHandle MakeTween(TweenDriver driver, float duration);

    // Playback, called through the handles.
    void Play(TweenCore& core, bool setDirection, bool backward);
    void Complete(TweenCore& core, bool withCallbacks);
    void Rewind(TweenCore& core, bool includeDelay);
    void Kill(TweenCore& core, bool complete);
    bool Editable(const TweenCore& sequence) const;
    void Add(TweenCore& sequence, double at, TweenCore* tween, std::function<void()> callback);
    void AppendInterval(TweenCore& sequence, double seconds);
    using CallbackHolder = std::unique_ptr<std::function<void()>>;
    void Replace(CallbackHolder& slot, std::function<void()> callback);
    // An empty holder: a spare one, else a new one.
    CallbackHolder TakeHolder();
    // Empties the holder and keeps it for reuse.
    void Recycle(CallbackHolder holder);

    void Advance(TweenCore& core, double delta);
    void AfterMove(TweenCore& core);
    bool Move(TweenCore& core, double to, bool backward, bool fire);
    bool EnterCycle(TweenCore& core, bool backward);
    bool ApplyCycle(TweenCore& core, double from, double to, bool backward, bool fire);
    bool ApplyTween(TweenCore& core, double local, bool backward);
    bool RunItems(TweenCore& sequence, double from, double to, bool backward, bool fresh,
                  bool fire);
    void GotoStart(TweenCore& core);
    // Nested tweens too: the next start fires OnStart and the items at time 0 again.
    void MarkAtStart(TweenCore& core);
    bool Call(TweenCore& core, const CallbackHolder& callback);
    void Destroy(TweenCore& core, bool silent);
    void ReleaseKilled();

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> killed_;
    std::vector<std::uint32_t> releasing_;
    std::vector<CallbackHolder> retired_;
    std::vector<CallbackHolder> spareHolders_;
    std::vector<RootRef> roots_;
    std::size_t liveCount_ = 0;
    int busy_ = 0;
    bool ticking_ = false;
};

}  // namespace engine
