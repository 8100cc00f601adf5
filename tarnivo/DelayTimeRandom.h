// DelayTimeRandom: a step that only takes time: a random duration between `From` and `To`
// seconds, drawn anew each time its player builds a sequence.
#pragma once

#include <random>

#include "tarnivo/StepKindInfo.h"
#include "tarnivo/TweenFromToDummy.h"

namespace tarnivo {

class DelayTimeRandom : public TweenDummy {
public:
    static constexpr StepKindInfo Info{"DelayTimeRandom", "Miscellaneous/Delay Time Random",
                                       "Delay Time Random"};
    const StepKindInfo& Kind() const override { return Info; }

    // Kept for the authoring tools; not read when playing.
    float DelayTimeTo = 0;
    float DelayTimeDo = 0;

    engine::TweenHandle GetTweenAnimation() override;
    void Read(FieldReader& fields) override;

private:
    std::mt19937 random_{std::random_device{}()};
};

}  // namespace tarnivo
