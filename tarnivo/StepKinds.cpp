// StepKinds: the step kinds and how to make each.
#include "tarnivo/StepKinds.h"

#include <algorithm>
#include <array>

#include "tarnivo/DelayTime.h"
#include "tarnivo/DelayTimeRandom.h"
#include "tarnivo/ManualTweenControl.h"
#include "tarnivo/TweenBehaviourEnabled.h"
#include "tarnivo/TweenCanvasGroupAlpha.h"
#include "tarnivo/TweenGraphicColor.h"
#include "tarnivo/TweenGraphicSplash.h"
#include "tarnivo/TweenObjectActive.h"
#include "tarnivo/TweenParticlePlaying.h"
#include "tarnivo/TweenRectTransformAnchoredPositionToPoint.h"
#include "tarnivo/TweenRectTransformProperty.h"
#include "tarnivo/TweenToPathTransform.h"
#include "tarnivo/TweenTransform.h"
#include "tarnivo/TweenTransformProperty.h"
#include "tarnivo/animation/TweenBehaviourEnabled.h"

namespace tarnivo {
namespace {

// Keeps one fixed table that pairs the naming data of a step class with a function that makes it.
// Entry builds a row from a class: it takes T::Info and a lambda without captures, which converts
// to the plain function pointer in StepKind. Callers either list the table through StepKinds or
// look up a row with FindStepKind and call its create.
template <class T>
constexpr StepKind Entry() {
    return {T::Info, [] { return std::unique_ptr<TweenAnimation>(std::make_unique<T>()); }};
}

// A new kind needs its header included above and a row here, placed where the menu should show it,
// because StepKinds exposes the rows in this order.
const std::array kKinds = {
    Entry<TweenCanvasGroupAlpha>(),
    Entry<TweenGraphicColor>(),
    Entry<TweenGraphicSplash>(),
    Entry<TweenBehaviourEnabled>(),
    Entry<TweenToPathTransform>(),
    Entry<TweenRectTransformSizeDelta>(),
    Entry<TweenRectTransformAnchoredPosition>(),
    Entry<TweenRectTransformAnchoredPositionToPoint>(),
    Entry<TweenRectTransformOffsetMax>(),
    Entry<TweenRectTransformOffsetMin>(),
    Entry<TweenRectTransformAnchorMax>(),
    Entry<TweenRectTransformAnchorMin>(),
    Entry<TweenTransformPosition>(),
    Entry<TweenTransformEulerAngles>(),
    Entry<TweenTransformRotation>(),
    Entry<TweenTransformScale>(),
    Entry<TweenTransform>(),
    Entry<animation::TweenBehaviourEnabled>(),
    Entry<TweenObjectActive>(),
    Entry<TweenParticleSystemPlaying>(),
    Entry<TweenImageParticlePlaying>(),
    Entry<ManualTweenControl>(),
    Entry<DelayTime>(),
    Entry<DelayTimeRandom>(),
};

}  // namespace

std::span<const StepKind> StepKinds() {
    return kKinds;
}

// The match is exact and case-sensitive, and the first one wins, so two rows must not share a
// className. The returned pointer refers into the static table and must not be deleted.
const StepKind* FindStepKind(std::string_view className) {
    const auto it = std::find_if(kKinds.begin(), kKinds.end(), [&](const StepKind& kind) {
        return kind.info.className == className;
    });
    return it == kKinds.end() ? nullptr : &*it;
}

}  // namespace tarnivo
