// DelayTime: a step that only takes its duration.
#pragma once

#include "tarnivo/StepKindInfo.h"
#include "tarnivo/TweenFromToDummy.h"

namespace tarnivo {

class DelayTime : public TweenDummy {
public:
    static constexpr StepKindInfo Info{"DelayTime", "Miscellaneous/Delay Time", "Delay Time"};
    const StepKindInfo& Kind() const override { return Info; }
};

}  // namespace tarnivo
