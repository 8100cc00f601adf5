// TweenObjectActive: a step that switches a scene object's own active flag.
#pragma once

#include "engine/core/SceneObject.h"
#include "tarnivo/StepKindInfo.h"
#include "tarnivo/TweenBool.h"
#include "tarnivo/TweenProperty.h"

namespace tarnivo {

// A missing object reads false.
struct ObjectActive {
    using Object = engine::SceneObject;
    static constexpr StepKindInfo Info{"TweenObjectActive", "Miscellaneous/Object Active",
                                       "Object Active"};
    static bool Missing() { return false; }
    static bool Get(const engine::SceneObject& object) { return object.ActiveSelf(); }
    static void Set(engine::SceneObject& object, bool active) { object.SetActive(active); }
};
using TweenObjectActive = TweenProperty<TweenBool, ObjectActive>;

}  // namespace tarnivo
