// TweenCore: the state of one tween or sequence in the tween engine's pool (internal).
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/FrameTime.h"
#include "engine/core/ObjectHandle.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenDriver.h"

namespace engine {

struct TweenCore {
    static constexpr std::uint32_t kNoParent = UINT32_MAX;

    enum class Kind { Tweener, Sequence };

    // A nested tween (index and generation of its slot) or a callback, placed at `start`.
    struct Item {
        double start = 0;
        std::uint32_t index = 0;
        std::uint32_t generation = 0;
        std::function<void()> callback;
    };

    Kind kind = Kind::Tweener;
    std::uint32_t index = 0;
    std::uint32_t parent = kNoParent;  // the owning sequence's slot
    bool killed = false;

    // Settings.
    double duration = 0;  // one cycle, seconds
    int loops = 1;        // -1 for endless
    LoopType loopType = LoopType::Restart;
    double delay = 0;
    Ease ease = kDefaultEase;
    float overshoot = kDefaultOvershoot;
    float period = kDefaultPeriod;
    std::optional<AnimationCurve> curve;
    TimeKind update = TimeKind::Game;
    bool autoKill = true;
    const void* target = nullptr;
    const void* id = nullptr;
    ObjectHandle object;
    bool hasObject = false;
    // Held by pointer so a callback replaced while it runs stays alive until the engine is idle;
    // the engine keeps the emptied holders for the next callbacks.
    using Callback = std::unique_ptr<std::function<void()>>;
    Callback onStart;
    Callback onUpdate;
    Callback onComplete;
    Callback onKill;
    Callback onStepComplete;

    // Playback state.
    bool playing = true;
    bool backward = false;
    bool started = false;    // left its start since it was made or rewound
    bool captured = false;   // start value read (once per tween)
    bool completed = false;  // at its end, reached forwards
    bool fresh = true;       // the items at the current position have not fired yet
    bool updating = false;   // a move of this tween is on the stack
    double delayElapsed = 0;
    double position = 0;  // along all cycles, delay excluded
    int cycle = 0;

    TweenDriver driver;
    std::vector<Item> items;  // sorted by start; equal starts keep the order they were added
    double lastItemStart = 0;

    bool Nested() const { return parent != kNoParent; }
    // Inside a sequence an endless tween plays one cycle; a tween without duration one.
    int EffectiveLoops() const {
        if (duration <= 0) {
            return 1;
        }
        if (loops < 0) {
            return Nested() ? 1 : -1;
        }
        return loops < 1 ? 1 : loops;
    }
    double FullDuration() const {
        const int n = EffectiveLoops();
        return n < 0 ? std::numeric_limits<double>::infinity() : duration * n;
    }

    // Back to a new tween's state for reuse; keeps the item list's storage. The callbacks are
    // taken out first by the engine.
    void Reset() {
        std::vector<Item> keep = std::move(items);
        keep.clear();
        *this = TweenCore();
        items = std::move(keep);
    }
};

}  // namespace engine
