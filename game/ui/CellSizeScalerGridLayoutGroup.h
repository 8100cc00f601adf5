// CellSizeScalerGridLayoutGroup: a grid whose square cells share out its width among its
// columns (the fixed column count, else three).
#pragma once

#include "engine/ui/GridLayoutGroup.h"

namespace game {

class CellSizeScalerGridLayoutGroup : public engine::GridLayoutGroup {
public:
    static constexpr int DEFAULT_COLUMN_COUNT = 3;

    void ArrangeChildren(engine::Vec2 size) override;
};

}  // namespace game
