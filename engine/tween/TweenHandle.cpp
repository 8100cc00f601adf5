// TweenHandle: forwards to the tween engine when the tween is still active.
#include "engine/tween/TweenHandle.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenEngine.h"

namespace engine {
namespace {

// Guards SetDelay and SetLoops. A refusal only logs and leaves the old values, so the rest of a
// setter chain still applies.
bool TimingEditable(const TweenCore& core) {
    if (core.Nested() || core.started) {
        Log::Warning(
            "Tween: delay and loops are set before a tween starts and outside "
            "sequences; ignored");
        return false;
    }
    return true;
}

}  // namespace

// Looks the tween up afresh on every call, and no caller keeps the pointer. The generation must
// match as well as the index, so a handle to a killed tween gives null even when its slot holds a
// newer one.
TweenCore* TweenHandle::Core() const {
    return engine_ ? engine_->Find(index_, generation_) : nullptr;
}

bool TweenHandle::IsActive() const {
    return Core() != nullptr;
}

bool TweenHandle::IsPlaying() const {
    TweenCore* core = Core();
    // A nested tween's own flag is not consulted: the outermost sequence decides for everything
    // inside it.
    return core && engine_->Root(*core).playing;
}

bool TweenHandle::IsComplete() const {
    const TweenCore* core = Core();
    return core && core->completed;
}

bool TweenHandle::IsBackward() const {
    const TweenCore* core = Core();
    return core && core->backward;
}

double TweenHandle::Elapsed(bool includeLoops) const {
    const TweenCore* core = Core();
    if (!core) {
        return 0;
    }
    if (includeLoops) {
        return core->position;
    }
    // Takes the finished cycles off the whole position: at position 5 with 2-second cycles and
    // cycle 2, the result is 1. The clamp keeps rounding from giving a value just outside the
    // cycle.
    return std::clamp(core->position - core->cycle * core->duration, 0.0, core->duration);
}

double TweenHandle::Duration(bool includeLoops) const {
    const TweenCore* core = Core();
    if (!core) {
        return 0;
    }
    return includeLoops ? core->FullDuration() : core->duration;
}

int TweenHandle::CompletedLoops() const {
    const TweenCore* core = Core();
    if (!core) {
        return 0;
    }
    // The cycle index counts from zero, so it equals the loops finished so far while the tween
    // runs. On completion the last cycle counts too: three loops end with cycle 2 and give 3.
    return core->completed ? core->cycle + 1 : core->cycle;
}

void TweenHandle::Play() const {
    if (TweenCore* core = Core()) {
        // The first flag leaves the direction alone, so a tween paused while running backward
        // resumes backward.
        engine_->Play(*core, false, false);
    }
}

// Pausing only clears the flag and needs no engine call. Nested tweens are skipped because their
// sequence drives them.
void TweenHandle::Pause() const {
    if (TweenCore* core = Core(); core && !core->Nested()) {
        core->playing = false;
    }
}

void TweenHandle::TogglePause() const {
    if (TweenCore* core = Core(); core && !core->Nested()) {
        if (core->playing) {
            core->playing = false;
        } else {
            // Resuming goes through the engine, as in Play, and keeps the direction; only the
            // pausing half may write the flag directly.
            engine_->Play(*core, false, false);
        }
    }
}

void TweenHandle::PlayForward() const {
    if (TweenCore* core = Core()) {
        engine_->Play(*core, true, false);
    }
}

void TweenHandle::PlayBackward() const {
    if (TweenCore* core = Core()) {
        engine_->Play(*core, true, true);
    }
}

void TweenHandle::Complete(bool withCallbacks) const {
    if (TweenCore* core = Core()) {
        // A tween that kills itself on completing is gone after this call, so the pointer must not
        // be used again here.
        engine_->Complete(*core, withCallbacks);
    }
}

void TweenHandle::Rewind(bool includeDelay) const {
    if (TweenCore* core = Core()) {
        engine_->Rewind(*core, includeDelay);
    }
}

void TweenHandle::Kill(bool complete) const {
    if (TweenCore* core = Core()) {
        engine_->Kill(*core, complete);
    }
}

// The setters are const because they change the engine's tween, not the handle. They return this
// same handle for chaining, so the result of a chain begun on a temporary must be copied, not
// bound to a reference.
const TweenHandle& TweenHandle::SetTarget(const void* target) const {
    if (TweenCore* core = Core()) {
        core->target = target;
    }
    return *this;
}

const TweenHandle& TweenHandle::SetTarget(ObjectHandle object) const {
    if (TweenCore* core = Core()) {
        core->object = object;
        // Records that an object was set at all, which the handle value alone need not tell.
        core->hasObject = true;
    }
    return *this;
}

const TweenHandle& TweenHandle::SetId(const void* id) const {
    if (TweenCore* core = Core()) {
        core->id = id;
    }
    return *this;
}

const TweenHandle& TweenHandle::SetAutoKill(bool autoKill) const {
    if (TweenCore* core = Core()) {
        core->autoKill = autoKill;
    }
    return *this;
}

const TweenHandle& TweenHandle::SetUpdate(TimeKind kind) const {
    if (TweenCore* core = Core()) {
        // Unlike delay and loops, the clock can be changed after the tween has started.
        core->update = kind;
    }
    return *this;
}

const TweenHandle& TweenHandle::SetDelay(float seconds) const {
    if (TweenCore* core = Core(); core && TimingEditable(*core)) {
        // Negative delays become 0. The order of the arguments matters for NaN: the comparison
        // fails and max returns its first argument, 0.
        core->delay = std::max(0.0f, seconds);
    }
    return *this;
}

const TweenHandle& TweenHandle::SetLoops(int count, LoopType type) const {
    if (TweenCore* core = Core(); core && TimingEditable(*core)) {
        // Any negative count is stored as -1, the endless mark, and 0 is raised to 1: -5 gives -1,
        // 0 gives 1 and 3 stays 3.
        core->loops = count < 0 ? -1 : std::max(1, count);
        core->loopType = type;
    }
    return *this;
}

const TweenHandle& TweenHandle::SetEase(Ease ease, float overshoot, float period) const {
    // A sequence is skipped silently, without the warning that refused timing settings log.
    if (TweenCore* core = Core(); core && core->kind == TweenCore::Kind::Tweener) {
        core->ease = ease;
        core->overshoot = overshoot;
        core->period = period;
    }
    return *this;
}

const TweenHandle& TweenHandle::SetEase(AnimationCurve curve) const {
    if (TweenCore* core = Core(); core && core->kind == TweenCore::Kind::Tweener) {
        // The curve is used through the Custom ease, so both are set together. A later call of the
        // other overload changes the ease but leaves this curve stored.
        core->ease = Ease::Custom;
        core->curve = std::move(curve);
    }
    return *this;
}

const TweenHandle& TweenHandle::OnStart(Callback callback) const {
    if (TweenCore* core = Core()) {
        // Callbacks are swapped through the engine instead of assigned, since this may be called
        // from the very callback being replaced, and destroying a function while it runs is
        // undefined.
        engine_->Replace(core->onStart, std::move(callback));
    }
    return *this;
}

const TweenHandle& TweenHandle::OnUpdate(Callback callback) const {
    if (TweenCore* core = Core()) {
        engine_->Replace(core->onUpdate, std::move(callback));
    }
    return *this;
}

const TweenHandle& TweenHandle::OnComplete(Callback callback) const {
    if (TweenCore* core = Core()) {
        engine_->Replace(core->onComplete, std::move(callback));
    }
    return *this;
}

const TweenHandle& TweenHandle::OnKill(Callback callback) const {
    if (TweenCore* core = Core()) {
        engine_->Replace(core->onKill, std::move(callback));
    }
    return *this;
}

const TweenHandle& TweenHandle::OnStepComplete(Callback callback) const {
    if (TweenCore* core = Core()) {
        engine_->Replace(core->onStepComplete, std::move(callback));
    }
    return *this;
}

}  // namespace engine
