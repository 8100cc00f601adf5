// Material: how a surface is drawn: a name, a colour and an optional pattern (the symbol that
// keeps colours apart for colour-blind players).
#pragma once

#include <string>

#include "engine/core/Color.h"

namespace engine {

struct Material {
    std::string name;
    Color color = Color::White();
    std::string pattern;

    friend bool operator==(const Material&, const Material&) = default;
};

}  // namespace engine
