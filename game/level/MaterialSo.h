// MaterialSo: a colour palette: colour key to the materials and colour of that colour. Levels
// name their boxes' and trains' colours by these keys.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/level/IGetMaterials.h"
#include "game/level/MaterialsData.h"

namespace game {

class MaterialSo final : public IGetMaterials {
public:
    // The text offered when the palette has no colours, and the first choice otherwise.
    static constexpr const char* NoColorsChoice = "[No colors in palette]";
    static constexpr const char* NoneChoice = "None";

    // The asset's own name ("Default" for assets/Palettes/Default.json).
    std::string Name;
    // Keys compare exactly (ordinal, case-sensitive).
    std::map<std::string, game::MaterialsData, std::less<>> MaterialsData;

    const game::MaterialsData* GetMaterialDataByName(std::string_view colorName) const override;

    // The choices of an authoring drop-down for a colour field: "None" and then every key in
    // ascending ordinal order, or the single "[No colors in palette]" for an empty palette.
    std::vector<std::string> GetColorKeysForDropdown() const;
};

}  // namespace game
