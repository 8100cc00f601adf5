// StepKinds: the table of every step kind a player can hold, with its class name, menu path
// and display name, for templates (a step names its kind by class name) and authoring tools.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "tarnivo/StepKindInfo.h"

namespace tarnivo {

class TweenAnimation;

struct StepKind {
    StepKindInfo info;
    // A new step of this kind with its defaults.
    std::unique_ptr<TweenAnimation> (*create)();
};

// In menu order.
std::span<const StepKind> StepKinds();
// The kind with this class name, or nullptr.
const StepKind* FindStepKind(std::string_view className);

}  // namespace tarnivo
