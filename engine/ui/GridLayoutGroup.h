// GridLayoutGroup: places its children in cells of one size, row after row from the top-left
// corner, with spacing between cells and padding inside the edges. The number of columns is
// fixed, or the number of rows, or as many columns as fit the width.
#pragma once

#include "engine/core/Vec2.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 CellSize{100, 100};
    Vec2 Spacing{};
    Constraint GridConstraint = Constraint::Flexible;
    int ConstraintCount = 2;

    // The columns `count` children take in a grid of `width`.
    int Columns(int count, float width) const;
    void ArrangeChildren(Vec2 size) override;
};

}  // namespace engine
