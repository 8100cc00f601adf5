// TweenObjectActive: a step that switches a scene object's own active flag.
#pragma once

#include "engine/core/SceneObject.h"
#include "tarnivo/StepKindInfo.h"
#include "tarnivo/TweenBool.h"

namespace tarnivo {

class TweenObjectActive : public TweenBool<engine::SceneObject> {
public:
    static constexpr StepKindInfo Info{"TweenObjectActive", "Miscellaneous/Object Active",
                                       "Object Active"};
    const StepKindInfo& Kind() const override { return Info; }

    // A missing object reads false.
    bool Current() const override;
    void SetCurrent(bool active) override;
    void ResetToInitialState() override {}
};

}  // namespace tarnivo
