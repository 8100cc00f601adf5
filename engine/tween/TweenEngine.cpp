// TweenEngine: the timeline of tweens and sequences.
//
// Every tween keeps one position along all its cycles (double seconds); a frame moves that
// position and everything else follows from it, so time left over at the end of one step of a
// sequence is simply part of the next. A sequence pass from one position to another runs its
// items in time order (backwards in reverse order): a callback fires when the playhead passes
// it, a nested tween is moved to the matching place of its own timeline. An item exactly at
// the position a pass starts from fires only when the playhead jumped there ("fresh": the very
// start, a rewind, a restart of a cycle) and not when it arrived there by playing.
#include "engine/tween/TweenEngine.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenDriver.h"

namespace engine {

// Keeps killed tweens in their slots while engine code may still refer to them. Destroy merely
// queues a slot; when the outermost scope ends, the count reaches 0 and ReleaseKilled empties the
// queue. A TweenCore reference held under a scope therefore outlives a kill made by a callback.
class TweenEngine::BusyScope {
public:
    explicit BusyScope(TweenEngine& engine) : engine_(engine) { ++engine_.busy_; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
    ~BusyScope() {
        if (--engine_.busy_ == 0) {
            engine_.ReleaseKilled();
        }
    }

private:
    TweenEngine& engine_;
};

namespace {

// Sets a flag for the length of a scope, restoring the earlier value after.
class FlagScope {
public:
    // The flag may live in a TweenCore, so declare this scope after the BusyScope: it then ends
    // first and writes the flag back before the core can be reset. Restoring the earlier value
    // lets scopes nest, so a Move inside Advance leaves `updating` true when it returns.
    FlagScope(bool& flag, bool value) : flag_(flag), before_(flag) { flag_ = value; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;
    ~FlagScope() { flag_ = before_; }

private:
    bool& flag_;
    bool before_;
};

// Cycles count from 0, so a yoyo runs cycles 0 and 2 forwards and cycles 1 and 3 mirrored.
bool OddYoyoCycle(const TweenCore& core) {
    return core.loopType == LoopType::Yoyo && core.cycle % 2 == 1;
}

}  // namespace

TweenEngine::TweenEngine() = default;
TweenEngine::~TweenEngine() = default;

// ---- Creation ----

TweenCore* TweenEngine::Find(std::uint32_t index, std::uint32_t generation) const {
    // Destroy raises the slot's generation, so a reference taken before the kill no longer
    // matches, even after the slot has been given to a new tween.
    if (index >= slots_.size() || slots_[index].generation != generation) {
        return nullptr;
    }
    TweenCore* core = slots_[index].core.get();
    return core->killed ? nullptr : core;
}

// Climbs the parent links to the outermost sequence. The climb ends because Add refuses a sequence
// as its own item and any tween that already has a parent, so the links cannot form a ring.
TweenCore& TweenEngine::Root(TweenCore& core) const {
    TweenCore* at = &core;
    while (at->Nested()) {
        at = slots_[at->parent].core.get();
    }
    return *at;
}

TweenHandle TweenEngine::HandleOf(const TweenCore& core) {
    return TweenHandle(this, core.index, slots_[core.index].generation);
}

// Takes a free slot before growing the pool. A reused slot keeps the generation its last Destroy
// raised, which is what makes old handles miss. Cores are held by pointer, so a TweenCore
// reference stays valid when a callback creates tweens and slots_ reallocates.
TweenCore& TweenEngine::Create(bool sequence) {
    std::uint32_t index = 0;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back(Slot{1, std::make_unique<TweenCore>()});
    }
    TweenCore& core = *slots_[index].core;
    core.index = index;
    core.kind = sequence ? TweenCore::Kind::Sequence : TweenCore::Kind::Tweener;
    // Each new tween is listed as a root, also one that a sequence takes over later; loops over
    // roots_ skip nested ones until ReleaseKilled drops their entries.
    roots_.push_back({index, slots_[index].generation});
    ++liveCount_;
    return core;
}

TweenHandle TweenEngine::MakeTween(TweenDriver driver, float duration) {
    TweenCore& core = Create(false);
    core.driver = std::move(driver);
    // A negative duration becomes 0. Such a tween has one cycle and jumps to its end value on its
    // first forward move.
    core.duration = std::max(0.0f, duration);
    return HandleOf(core);
}

namespace {

template <class T>
TweenDriver MakeDriver(std::function<T()> getter, std::function<void(T)> setter, T start, T end) {
    // Checked here because the driver calls the setter unconditionally on every write. The driver
    // is built before MakeTween runs, so a throw leaves no slot taken.
    if (!setter) {
        throw std::invalid_argument("tween: a value tween needs a setter");
    }
    return TweenDriver(std::in_place_type<ValueDriver<T>>, std::move(getter), std::move(setter),
                       start, end);
}

}  // namespace

TweenHandle TweenEngine::To(std::function<float()> getter, std::function<void(float)> setter,
                            float end, float duration) {
    // The 0 is a placeholder that Capture overwrites when the tween first starts; it remains the
    // start value if the getter is empty.
    return MakeTween(MakeDriver(std::move(getter), std::move(setter), 0.0f, end), duration);
}

TweenHandle TweenEngine::To(std::function<Vec3()> getter, std::function<void(Vec3)> setter,
                            Vec3 end, float duration) {
    return MakeTween(MakeDriver(std::move(getter), std::move(setter), Vec3{}, end), duration);
}

TweenHandle TweenEngine::To(std::function<Color()> getter, std::function<void(Color)> setter,
                            Color end, float duration) {
    return MakeTween(MakeDriver(std::move(getter), std::move(setter), Color{}, end), duration);
}

TweenHandle TweenEngine::Value(float from, float to, float duration,
                               std::function<void(float)> setter) {
    // T is spelled out because it cannot be deduced from nullptr. With no getter, `from` survives
    // Capture as the start value.
    return MakeTween(MakeDriver<float>(nullptr, std::move(setter), from, to), duration);
}

TweenHandle TweenEngine::Fade(std::function<float()> getAlpha, std::function<void(float)> setAlpha,
                              float to, float duration) {
    return To(std::move(getAlpha), std::move(setAlpha), to, duration);
}

namespace {

// Gives the tween two ties to the transform: its address, and the handle of the object that owns
// it. The setters capture a bare Transform pointer, so the handle matters: a tween with an object
// is checked for a living one before its value is written.
TweenHandle OnTransform(TweenHandle tween, Transform& transform) {
    tween.SetTarget(&transform).SetTarget(transform.Owner().Handle());
    return tween;
}

}  // namespace

TweenHandle TweenEngine::Move(Transform& transform, Vec3 to, float duration) {
    Transform* t = &transform;
    return OnTransform(
        To([t] { return t->Position(); }, [t](Vec3 p) { t->SetPosition(p); }, to, duration),
        transform);
}

TweenHandle TweenEngine::LocalMove(Transform& transform, Vec3 to, float duration) {
    Transform* t = &transform;
    return OnTransform(To([t] { return t->LocalPosition(); },
                          [t](Vec3 p) { t->SetLocalPosition(p); }, to, duration),
                       transform);
}

TweenHandle TweenEngine::Scale(Transform& transform, Vec3 to, float duration) {
    Transform* t = &transform;
    return OnTransform(
        To([t] { return t->LocalScale(); }, [t](Vec3 s) { t->SetLocalScale(s); }, to, duration),
        transform);
}

TweenHandle TweenEngine::Scale(Transform& transform, float uniform, float duration) {
    return Scale(transform, Vec3::Uniform(uniform), duration);
}

TweenHandle TweenEngine::Rotate(Transform& transform, float degrees, float duration) {
    Transform* t = &transform;
    return OnTransform(
        To([t] { return t->Rotation(); }, [t](float d) { t->SetRotation(d); }, degrees, duration),
        transform);
}

TweenHandle TweenEngine::LocalRotate(Transform& transform, float degrees, float duration) {
    Transform* t = &transform;
    return OnTransform(To([t] { return t->LocalRotation(); },
                          [t](float d) { t->SetLocalRotation(d); }, degrees, duration),
                       transform);
}

TweenSequence TweenEngine::Sequence() {
    // The sequence starts with duration 0 and grows as Add and AppendInterval extend it.
    TweenCore& core = Create(true);
    return TweenSequence(this, core.index, slots_[core.index].generation);
}

// ---- Building sequences ----

bool TweenEngine::Editable(const TweenCore& sequence) const {
    // Once the sequence has started or has a parent its items must stay fixed: RunItems walks the
    // list by reference while callbacks run, and the parent has already computed this sequence's
    // length. Rewinding clears `started` and so opens a root sequence for items again.
    if (sequence.kind != TweenCore::Kind::Sequence || sequence.Nested() || sequence.started) {
        Log::Warning("TweenSequence: items are added before the sequence plays; ignored");
        return false;
    }
    return true;
}

// Places either a nested tween or, if `tween` is null, a callback on the sequence's timeline. A
// time below 0 counts as 0, and an empty callback adds nothing.
void TweenEngine::Add(TweenCore& sequence, double at, TweenCore* tween,
                      std::function<void()> callback) {
    if (!Editable(sequence)) {
        return;
    }
    TweenCore::Item item;
    item.start = std::max(0.0, at);
    double end = item.start;
    if (tween) {
        if (tween == &sequence || tween->Nested() || tween->started) {
            Log::Warning(
                "TweenSequence: a tween that started or belongs to a sequence cannot be "
                "added; ignored");
            return;
        }
        // The parent must be set before FullDuration is read below, since an endless tween counts
        // as one cycle only when nested; otherwise the sequence would become infinitely long. An
        // endless tween of 2 s with a delay of 0.5 added at 1 starts at 1.5 and ends at 3.5.
        tween->parent = sequence.index;
        // A nested tween's delay is part of its place on the sequence's timeline.
        item.start += tween->delay;
        tween->delay = 0;
        tween->delayElapsed = 0;
        item.index = tween->index;
        item.generation = slots_[tween->index].generation;
        end = item.start + tween->FullDuration();
    } else {
        if (!callback) {
            return;
        }
        item.callback = std::move(callback);
    }
    // For a nested tween this is the start after its delay, not the requested `at`.
    sequence.lastItemStart = item.start;
    sequence.duration = std::max(sequence.duration, end);
    // The search finds the first item that starts later, so a new item at 1 among starts 0, 1, 1,
    // 2 goes just before the 2. RunItems relies on this order to stop early.
    const auto place = std::upper_bound(
        sequence.items.begin(), sequence.items.end(), item.start,
        [](double start, const TweenCore::Item& other) { return start < other.start; });
    sequence.items.insert(place, std::move(item));
}

void TweenEngine::AppendInterval(TweenCore& sequence, double seconds) {
    if (!Editable(sequence)) {
        return;
    }
    // The gap is not an item, just a longer duration: 0.5 appended to a sequence of 3 s puts
    // lastItemStart at 3 and the duration at 3.5. A negative gap adds nothing.
    sequence.lastItemStart = sequence.duration;
    sequence.duration += std::max(0.0, seconds);
}

// While the engine is busy the old function may be the one now running, so its holder is parked in
// retired_ instead of being emptied. An empty `callback` leaves the slot null, which Call treats
// as nothing to do.
void TweenEngine::Replace(CallbackHolder& slot, std::function<void()> callback) {
    if (slot && busy_ > 0) {
        retired_.push_back(std::move(slot));
    } else if (slot) {
        Recycle(std::move(slot));
    }
    if (callback) {
        slot = TakeHolder();
        *slot = std::move(callback);
    }
}

TweenEngine::CallbackHolder TweenEngine::TakeHolder() {
    if (spareHolders_.empty()) {
        return std::make_unique<std::function<void()>>();
    }
    CallbackHolder holder = std::move(spareHolders_.back());
    spareHolders_.pop_back();
    return holder;
}

// Emptying the function releases its captures at once. The holder joins the spares afterwards, so
// code run by the destruction of a capture cannot be handed this same holder.
void TweenEngine::Recycle(CallbackHolder holder) {
    if (!holder) {
        return;
    }
    *holder = nullptr;
    spareHolders_.push_back(std::move(holder));
}

// ---- Frames and control ----

void TweenEngine::Tick(const FrameTime& time) {
    // A callback that calls Tick again gets no effect, so no tween is advanced twice within one
    // frame.
    if (ticking_) {
        return;
    }
    FlagScope ticking(ticking_, true);
    BusyScope busy(*this);
    // Tweens made during this frame's callbacks wait for the next frame.
    const std::size_t count = roots_.size();
    // Goes by index and copies the entry, because a callback that creates a tween may reallocate
    // roots_. Entries are not erased meanwhile: the busy scope holds ReleaseKilled back.
    for (std::size_t i = 0; i < count; ++i) {
        const RootRef ref = roots_[i];
        TweenCore* core = Find(ref.index, ref.generation);
        if (!core || core->Nested()) {
            continue;
        }
        if (core->hasObject && !core->object.Alive()) {
            // The object is gone, so the tween ends silently, without onKill.
            Destroy(*core, true);
            continue;
        }
        Advance(*core, time.Delta(core->update));
    }
}

void TweenEngine::Advance(TweenCore& core, double delta) {
    if (!core.playing) {
        return;
    }
    double step = std::max(0.0, delta);
    // Time beyond the delay goes into the tween. With a delay of 0.5, 0.4 already waited and a
    // step of 0.25, the tween moves by 0.15. Running backwards does not wait for the delay.
    if (!core.backward && core.delayElapsed < core.delay) {
        core.delayElapsed += step;
        if (core.delayElapsed < core.delay) {
            return;
        }
        step = core.delayElapsed - core.delay;
        core.delayElapsed = core.delay;
    }
    // While this is set, Complete and Rewind called from a callback return without effect, and
    // Play does not jump, so the position is changed by one move at a time.
    FlagScope updating(core.updating, true);
    const double to = core.backward ? core.position - step : core.position + step;
    if (Move(core, to, core.backward, true)) {
        AfterMove(core);
    }
}

// Stops a tween that has reached the end it was heading for; just the forward end can kill it. The
// direction is read after the callbacks, so a tween with a duration that onComplete turned
// backwards keeps playing.
void TweenEngine::AfterMove(TweenCore& core) {
    if (!core.backward && core.completed) {
        core.playing = false;
        if (core.autoKill) {
            Destroy(core, false);
        }
    } else if (core.backward && core.cycle == 0 && core.position <= 0) {
        core.playing = false;
    }
}

void TweenEngine::Play(TweenCore& core, bool setDirection, bool backward) {
    if (core.Nested()) {
        return;
    }
    if (setDirection) {
        core.backward = backward;
        // Playing backwards from a fresh start has nothing to run through, so the tween is first
        // put at its end without callbacks. Endless tweens are left out because their full
        // duration is infinite and Move would never get there.
        if (backward && !core.started && !core.updating && core.EffectiveLoops() > 0) {
            BusyScope busy(*this);
            FlagScope updating(core.updating, true);
            if (!Move(core, core.FullDuration(), false, false)) {
                return;
            }
            // Marks the delay as served, so a later turn to forwards does not wait.
            core.delayElapsed = core.delay;
        }
    }
    core.playing = true;
}

void TweenEngine::Complete(TweenCore& core, bool withCallbacks) {
    // An endless tween has no end to jump to; Move would loop forever on an infinite target.
    if (core.Nested() || core.updating || core.EffectiveLoops() < 0) {
        return;
    }
    BusyScope busy(*this);
    FlagScope updating(core.updating, true);
    const bool wasComplete = core.completed;
    core.delayElapsed = core.delay;
    if (!Move(core, core.FullDuration(), false, withCallbacks)) {
        return;
    }
    // A silent Move skips every callback, yet onComplete is still due, once. With callbacks on,
    // Move has called it already, and a tween that was complete before does not report it again.
    if (!withCallbacks && !wasComplete && !Call(core, core.onComplete)) {
        return;
    }
    core.playing = false;
    if (core.autoKill) {
        Destroy(core, false);
    }
}

void TweenEngine::Rewind(TweenCore& core, bool includeDelay) {
    if (core.Nested() || core.updating) {
        return;
    }
    BusyScope busy(*this);
    {
        // The inner block puts `updating` back as soon as the tween is at its start. GotoStart may
        // end up killing the tween, through a setter or a lost object, hence the check that
        // follows.
        FlagScope updating(core.updating, true);
        GotoStart(core);
    }
    if (core.killed) {
        return;
    }
    core.playing = false;
    if (includeDelay) {
        core.delayElapsed = 0;
    }
}

void TweenEngine::Kill(TweenCore& core, bool complete) {
    if (core.Nested()) {
        return;
    }
    // Complete may already destroy an auto-killing tween. The scope keeps `core` in place for the
    // second Destroy, which then returns at once. An endless tween skips the completion and is
    // just destroyed.
    BusyScope busy(*this);
    if (complete) {
        Complete(core, true);
    }
    Destroy(core, false);
}

int TweenEngine::Kill(const void* target, bool complete) {
    // A null target would otherwise match every tween that has no target or no id.
    if (!target) {
        return 0;
    }
    BusyScope busy(*this);
    int killed = 0;
    // The count is taken first, so tweens created by onComplete or onKill during the loop are
    // spared.
    const std::size_t count = roots_.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenCore* core = Find(roots_[i].index, roots_[i].generation);
        if (core && !core->Nested() && (core->target == target || core->id == target)) {
            Kill(*core, complete);
            ++killed;
        }
    }
    return killed;
}

int TweenEngine::Kill(ObjectHandle object, bool complete) {
    BusyScope busy(*this);
    int killed = 0;
    const std::size_t count = roots_.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenCore* core = Find(roots_[i].index, roots_[i].generation);
        if (core && !core->Nested() && core->hasObject && core->object == object) {
            Kill(*core, complete);
            ++killed;
        }
    }
    return killed;
}

int TweenEngine::KillAll(bool complete) {
    BusyScope busy(*this);
    int killed = 0;
    const std::size_t count = roots_.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenCore* core = Find(roots_[i].index, roots_[i].generation);
        if (core && !core->Nested()) {
            Kill(*core, complete);
            ++killed;
        }
    }
    return killed;
}

// Counts a sequence with all its nested tweens as one. The size of roots_ would be too high, as
// entries of killed and nested tweens stay listed until the next release.
std::size_t TweenEngine::ActiveCount() const {
    return static_cast<std::size_t>(std::count_if(roots_.begin(), roots_.end(), [&](RootRef r) {
        const TweenCore* core = Find(r.index, r.generation);
        return core && !core->Nested();
    }));
}

std::size_t TweenEngine::PlayingCount() const {
    return static_cast<std::size_t>(std::count_if(roots_.begin(), roots_.end(), [&](RootRef r) {
        const TweenCore* core = Find(r.index, r.generation);
        return core && !core->Nested() && core->playing;
    }));
}

// ---- The timeline ----

bool TweenEngine::Move(TweenCore& core, double to, bool backward, bool fire) {
    const int loops = core.EffectiveLoops();
    to = std::clamp(to, 0.0, core.FullDuration());
    if (backward) {
        // A tween without duration sits at 0 both at its start and at its end.
        if (to >= core.position && (core.position > 0 || !core.completed)) {
            return true;
        }
        core.completed = false;
    } else {
        // A tween that has not started passes even when `to` is 0, so its first move writes the
        // start value.
        if (core.completed || (core.started && to <= core.position)) {
            return true;
        }
        if (!core.started) {
            core.started = true;
            if (!core.captured) {
                core.captured = true;
                CaptureStart(core.driver);
            }
            if (fire && !Call(core, core.onStart)) {
                return false;
            }
        }
    }
    bool alive = true;
    bool finished = false;
    {
        FlagScope updating(core.updating, true);
        while (alive) {
            const double cycleStart = core.cycle * core.duration;
            const double local = core.position - cycleStart;
            if (!backward) {
                const double cycleEnd = cycleStart + core.duration;
                if (to < cycleEnd) {
                    alive = ApplyCycle(core, local, to - cycleStart, false, fire);
                    core.position = to;
                    break;
                }
                alive = ApplyCycle(core, local, core.duration, false, fire);
                core.position = cycleEnd;
                // The cycle number stays on the last cycle, so a yoyo keeps its mirrored state and
                // a backward move starts from inside that cycle. After 3 loops of 2 s the cycle is
                // 2 and the position 6.
                if (alive && loops >= 0 && core.cycle + 1 >= loops) {
                    core.completed = true;
                    finished = true;
                    break;
                }
                alive = alive && (!fire || Call(core, core.onStepComplete));
                if (alive) {
                    ++core.cycle;
                    alive = EnterCycle(core, false);
                }
            } else {
                // Landing exactly on a boundary depends on the direction. Going back from 5 to 4
                // with 2 s cycles ends at the end of cycle 1, while going forwards to 4 ends at
                // the start of cycle 2.
                if (to > cycleStart || core.cycle == 0) {
                    const double end = std::max(to, cycleStart);
                    alive = ApplyCycle(core, local, end - cycleStart, true, fire);
                    core.position = end;
                    finished = core.position <= 0;
                    break;
                }
                alive = ApplyCycle(core, local, 0, true, fire);
                core.position = cycleStart;
                alive = alive && (!fire || Call(core, core.onStepComplete));
                if (alive) {
                    --core.cycle;
                    alive = EnterCycle(core, true);
                }
            }
        }
    }
    if (!alive || !fire) {
        return alive;
    }
    if (!Call(core, core.onUpdate)) {
        return false;
    }
    // The last cycle reports its step here rather than in the loop, which gives the order
    // onUpdate, onStepComplete, onComplete. Reaching the start backwards reports the step but not
    // onComplete.
    if (finished && !Call(core, core.onStepComplete)) {
        return false;
    }
    return !finished || backward || Call(core, core.onComplete);
}

bool TweenEngine::EnterCycle(TweenCore& core, bool backward) {
    // A tween computes its value from the place in the cycle alone, and a yoyo sequence turns
    // round where it stands, so neither needs a jump. For other sequences the jump matters: nested
    // tweens left completed would ignore the forward moves of the new cycle.
    if (core.kind != TweenCore::Kind::Sequence || core.loopType == LoopType::Yoyo) {
        return true;
    }
    // A restarting sequence jumps to the far end of its timeline: its nested tweens are put
    // there without callbacks, and the items there fire as the new cycle begins.
    const bool alive = backward ? RunItems(core, 0, core.duration, false, false, false)
                                : RunItems(core, core.duration, 0, true, false, false);
    core.fresh = true;
    return alive;
}

bool TweenEngine::ApplyCycle(TweenCore& core, double from, double to, bool backward, bool fire) {
    if (core.kind == TweenCore::Kind::Tweener) {
        return ApplyTween(core, to, backward);
    }
    const double d = core.duration;
    // In a mirrored cycle the timeline is read from its far end with the direction flipped: in a
    // sequence of 3 s, going from 0 to 1 runs the items from 3 back to 2.
    const bool alive = OddYoyoCycle(core)
                           ? RunItems(core, d - from, d - to, !backward, core.fresh, fire)
                           : RunItems(core, from, to, backward, core.fresh, fire);
    if (alive) {
        // A silent pass leaves the items at its end position unfired, so the next firing pass must
        // include them; a firing pass has dealt with them.
        core.fresh = !fire;
    }
    return alive;
}

bool TweenEngine::ApplyTween(TweenCore& core, double local, bool backward) {
    // Checked again before each write, since a callback earlier in the same frame may have
    // destroyed the object.
    if (core.hasObject && !core.object.Alive()) {
        Destroy(core, true);
        return false;
    }
    // Without a duration there is no fraction to compute, so the direction picks the end: the
    // start value backwards, the end value forwards.
    double raw = core.duration > 0 ? local / core.duration : (backward ? 0.0 : 1.0);
    raw = std::clamp(raw, 0.0, 1.0);
    if (OddYoyoCycle(core)) {
        raw = 1 - raw;
    }
    const float progress = static_cast<float>(raw);
    const float eased = core.ease == Ease::Custom && core.curve
                            ? core.curve->EvaluateProgress(progress)
                            : EaseValue(core.ease, progress, core.overshoot, core.period);
    // Passing the cycle shifts the value by whole changes: from 10 to 15, halfway through cycle 2,
    // gives 10 + 5 * 2.5 = 22.5.
    ApplyValue(core.driver, eased, core.loopType == LoopType::Incremental ? core.cycle : 0);
    return !core.killed;
}

bool TweenEngine::RunItems(TweenCore& sequence, double from, double to, bool backward, bool fresh,
                           bool fire) {
    // The item list does not change here: a sequence takes no items once it has started.
    const std::vector<TweenCore::Item>& items = sequence.items;
    const std::size_t count = items.size();
    for (std::size_t n = 0; n < count; ++n) {
        const TweenCore::Item& item = items[backward ? count - 1 - n : n];
        // Items are sorted by start, so nothing after this one can be reached. The backward walk
        // has no such exit: an item that starts before `to` may be a long tween that reaches into
        // the range.
        if (!backward && item.start > to) {
            break;
        }
        if (backward && item.start > from) {
            continue;
        }
        if (item.callback) {
            // The range leaves out `from` and includes `to`, so a callback at 2 fires on the pass
            // from 1 to 2 and not again on 2 to 3, nor when play turns back at 2. `fresh` adds the
            // item at `from`.
            const bool passed = backward ? item.start >= to && item.start < from
                                         : item.start > from && item.start <= to;
            if (fire && (passed || (fresh && item.start == from))) {
                item.callback();
                if (sequence.killed) {
                    return false;
                }
            }
            continue;
        }
        TweenCore* child = Find(item.index, item.generation);
        if (!child) {
            continue;
        }
        if (child->hasObject && !child->object.Alive()) {
            // Only this nested tween is dropped; the sequence keeps its length and goes on with
            // the other items.
            Destroy(*child, true);
            continue;
        }
        const double full = child->FullDuration();
        const double end = item.start + full;
        // Skips a nested tween that lies wholly before the range. One that ends exactly on the
        // edge goes on to Move, which returns early if there is nothing to do.
        if (end < (backward ? to : from)) {
            continue;
        }
        // Past its end exactly when the next item's place is reached, whatever the rounding.
        Move(*child, to >= end ? full : to - item.start, backward, fire);
        // A callback of the nested tween may have killed the whole sequence. If just the nested
        // tween died, the pass continues.
        if (sequence.killed) {
            return false;
        }
    }
    return true;
}

void TweenEngine::GotoStart(TweenCore& core) {
    if (core.kind == TweenCore::Kind::Tweener) {
        // A tween that never read its start value has not written anything, so there is nothing to
        // restore. The cycle is cleared before ApplyTween, which would otherwise mirror a yoyo or
        // add incremental changes.
        if (core.captured) {
            core.cycle = 0;
            core.position = 0;
            if (!ApplyTween(core, 0, true)) {
                return;
            }
        }
    } else {
        const double local =
            std::clamp(core.position - core.cycle * core.duration, 0.0, core.duration);
        // Finds the place on the item timeline: with yoyo cycles of 3 s, position 4 is 1 into
        // cycle 1, so the items stand at 2. Undoing them from there in reverse order lets the
        // earliest tween of a shared property write last, which brings back the first start value.
        const double inner = OddYoyoCycle(core) ? core.duration - local : local;
        if (!RunItems(core, inner, 0, true, false, false)) {
            return;
        }
    }
    MarkAtStart(core);
}

// Resets the flags of a sequence and everything nested in it without writing values or calling
// back. `captured` stays set, so a replay uses the start value read the first time, while onStart
// will fire again.
void TweenEngine::MarkAtStart(TweenCore& core) {
    core.cycle = 0;
    core.position = 0;
    core.started = false;
    core.completed = false;
    core.fresh = true;
    for (const TweenCore::Item& item : core.items) {
        if (TweenCore* child = item.callback ? nullptr : Find(item.index, item.generation)) {
            MarkAtStart(*child);
        }
    }
}

// Returns false if the callback killed the tween, and the caller must then leave it alone. Reading
// `killed` afterwards needs an open BusyScope, which keeps the core from being reset.
bool TweenEngine::Call(TweenCore& core, const CallbackHolder& callback) {
    if (callback) {
        (*callback)();
    }
    return !core.killed;
}

void TweenEngine::Destroy(TweenCore& core, bool silent) {
    if (core.killed) {
        return;
    }
    // Marked dead and given a new generation before any onKill runs, so old handles already fail
    // there and a repeated Destroy returns at once. Nested tweens go before the sequence's own
    // onKill. The slot is only queued, so callers need a BusyScope to have it released.
    core.killed = true;
    ++slots_[core.index].generation;
    killed_.push_back(core.index);
    --liveCount_;
    for (const TweenCore::Item& item : core.items) {
        if (TweenCore* child = item.callback ? nullptr : Find(item.index, item.generation)) {
            Destroy(*child, silent);
        }
    }
    if (!silent && core.onKill) {
        (*core.onKill)();
    }
}

void TweenEngine::ReleaseKilled() {
    // Raises the count so that a BusyScope opened while captures are destroyed does not start a
    // second release inside this one.
    ++busy_;
    while (!killed_.empty()) {
        // Swapping leaves killed_ free to take tweens killed by the destruction of captures, while
        // the loop walks a list that does not change; the outer loop then picks those up.
        releasing_.swap(killed_);
        for (std::uint32_t index : releasing_) {
            TweenCore& core = *slots_[index].core;
            for (CallbackHolder* callback : {&core.onStart, &core.onUpdate, &core.onComplete,
                                             &core.onKill, &core.onStepComplete}) {
                Recycle(std::move(*callback));
            }
            core.Reset();
            free_.push_back(index);
        }
        releasing_.clear();
    }
    // By index: a callback's captures, dropped here, may replace another tween's callback.
    for (std::size_t i = 0; i < retired_.size(); ++i) {
        Recycle(std::move(retired_[i]));
    }
    retired_.clear();
    // Entries can be removed here because no loop over roots_ runs once the busy count has reached
    // 0. The rest keep their order, so tweens still advance in the order they were made.
    std::erase_if(roots_, [&](RootRef r) {
        const TweenCore* core = Find(r.index, r.generation);
        return !core || core->Nested();
    });
    --busy_;
}

}  // namespace engine
