// TweenSequence: a handle to a sequence of tweens and callbacks placed on one timeline.
// Items are added before the sequence first plays; added tweens belong to the sequence from
// then on and play only through it.
#pragma once

#include "engine/tween/TweenHandle.h"

namespace engine {

class TweenSequence : public TweenHandle {
public:
    TweenSequence() = default;

    // At the current end. A tween's delay moves its place later by as much.
    const TweenSequence& Append(const TweenHandle& tween) const;
    // At the start time of the item added last (time 0 when there is none).
    const TweenSequence& Join(const TweenHandle& tween) const;
    const TweenSequence& Insert(float time, const TweenHandle& tween) const;
    const TweenSequence& AppendInterval(float seconds) const;
    const TweenSequence& AppendCallback(Callback callback) const;
    const TweenSequence& InsertCallback(float time, Callback callback) const;

private:
    friend class TweenEngine;
    using TweenHandle::TweenHandle;
    // The tween behind `tween` when it belongs to the same engine.
    TweenCore* Candidate(const TweenHandle& tween) const;
};

}  // namespace engine
