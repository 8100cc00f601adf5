// Material: how a surface is drawn: a name, a colour and an optional pattern (the symbol that
// keeps colours apart for colour-blind players).
#pragma once

#include <string>

#include "engine/core/Color.h"

namespace engine {

struct Material {
    std::string Name;
    engine::Color Color = engine::Color::White();
    std::string Pattern;

    friend bool operator==(const Material&, const Material&) = default;
};

}  // namespace engine
