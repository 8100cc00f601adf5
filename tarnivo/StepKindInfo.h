// StepKindInfo: how a step kind is named: its class name (the "kind" of a step in a template)
// and the menu path and display name under which the authoring tools list it.
#pragma once

#include <string_view>

namespace tarnivo {

struct StepKindInfo {
    std::string_view className;
    std::string_view menu;
    std::string_view name;
};

}  // namespace tarnivo
