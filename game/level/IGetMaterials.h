// IGetMaterials: looks up a palette entry by its colour key.
#pragma once

#include <string_view>

#include "game/level/MaterialsData.h"

namespace game {

class IGetMaterials {
public:
    virtual ~IGetMaterials() = default;

    // The entry for the key (compared exactly, case-sensitive), or nullptr. The entry lives as
    // long as the palette that holds it and is not replaced.
    virtual const MaterialsData* GetMaterialDataByName(std::string_view name) const = 0;
};

}  // namespace game
