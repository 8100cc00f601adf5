// MaterialsData: one palette entry: the body material of trains and wagons of this colour, the
// material of the items inside its boxes, the colour value that matches boxes to trains, and a
// symbol for players who tell colours apart badly.
#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/fx/Material.h"

namespace game {

struct MaterialsData {
    engine::Material ColorMaterial;
    engine::Material ItemMaterial;
    engine::Color Color;
    // One character in UTF-8 that the game's font can draw.
    std::string Symbol;

    friend bool operator==(const MaterialsData&, const MaterialsData&) = default;
};

}  // namespace game
