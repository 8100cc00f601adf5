// AttributeParameter: an attribute's name with a value, as authored on an AttributeChecker.
#pragma once

#include <string>

namespace game {

struct AttributeParameter {
    std::string Name;
    std::string Value;
};

}  // namespace game
