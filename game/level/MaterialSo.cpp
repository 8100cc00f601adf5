// MaterialSo: palette look-ups and the choices of a colour drop-down.
#include "game/level/MaterialSo.h"

namespace game {

// Looks up palette entries by exact key and lists the keys for a drop-down; a look-up points into
// the map itself, or is null for an unknown key.
const game::MaterialsData* MaterialSo::GetMaterialDataByName(std::string_view colorName) const {
    const auto it = MaterialsData.find(colorName);
    return it == MaterialsData.end() ? nullptr : &it->second;
}

std::vector<std::string> MaterialSo::GetColorKeysForDropdown() const {
    if (MaterialsData.empty()) {
        return {NoColorsChoice};
    }
    std::vector<std::string> keys{NoneChoice};
    // One more than the palette's size, for the "None" already in front.
    keys.reserve(MaterialsData.size() + 1);
    for (const auto& [key, entry] : MaterialsData) {
        keys.push_back(key);
    }
    return keys;
}

}  // namespace game
