// AttributePlacement: binds a placement name to the name of the rule asked there.
#pragma once

#include <optional>
#include <string>

namespace game {

struct AttributePlacement {
    std::optional<std::string> Placement;
    std::optional<std::string> AttributeName;
};

}  // namespace game
