// TweenSequence: places tweens and callbacks through the tween engine.
#include "engine/tween/TweenSequence.h"

#include <utility>

#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenEngine.h"

namespace engine {
// The engines are compared first because an index and generation mean something only in the engine
// that issued them; in another they could match an unrelated tween.
TweenCore* TweenSequence::Candidate(const TweenHandle& tween) const {
    return tween.engine_ == engine_ ? tween.Core() : nullptr;
}

const TweenSequence& TweenSequence::Append(const TweenHandle& tween) const {
    TweenCore* self = Core();
    // Both handles must be active: a dead sequence skips the lookup of the tween, and a dead or
    // foreign tween leaves the sequence unchanged.
    if (TweenCore* other = self ? Candidate(tween) : nullptr) {
        engine_->Add(*self, self->duration, other, nullptr);
    }
    return *this;
}

const TweenSequence& TweenSequence::Join(const TweenHandle& tween) const {
    TweenCore* self = Core();
    if (TweenCore* other = self ? Candidate(tween) : nullptr) {
        // The start follows the latest item, wherever it was placed. Without delays, Append(a),
        // Insert(0.5, b), Join(c) starts c at 0.5 beside b, not beside a.
        engine_->Add(*self, self->lastItemStart, other, nullptr);
    }
    return *this;
}

const TweenSequence& TweenSequence::Insert(float time, const TweenHandle& tween) const {
    TweenCore* self = Core();
    if (TweenCore* other = self ? Candidate(tween) : nullptr) {
        engine_->Add(*self, time, other, nullptr);
    }
    return *this;
}

const TweenSequence& TweenSequence::AppendInterval(float seconds) const {
    if (TweenCore* self = Core()) {
        engine_->AppendInterval(*self, seconds);
    }
    return *this;
}

const TweenSequence& TweenSequence::AppendCallback(Callback callback) const {
    if (TweenCore* self = Core()) {
        // Passing a null tween makes the item a callback; the tween methods do the reverse and
        // pass a null callback.
        engine_->Add(*self, self->duration, nullptr, std::move(callback));
    }
    return *this;
}

const TweenSequence& TweenSequence::InsertCallback(float time, Callback callback) const {
    if (TweenCore* self = Core()) {
        engine_->Add(*self, time, nullptr, std::move(callback));
    }
    return *this;
}

}  // namespace engine
