// FlexibleGridLayout: a grid that fits its cells to its rectangle: as square as the children
// allow, or by a fixed number of rows or columns, or with authored cell sizes on an axis it does
// not fit.
#pragma once

#include "engine/core/Vec2.h"
#include "engine/ui/LayoutGroup.h"

namespace game {

class FlexibleGridLayout : public engine::LayoutGroup {
public:
    enum class FitType { Uniform = 0, Width = 1, Height = 2, FixedRows = 3, FixedColumns = 4 };

    FitType Fit = FitType::Uniform;
    int Rows = 0;
    int Columns = 0;
    engine::Vec2 CellSize{};
    engine::Vec2 Spacing{};
    bool FitX = false;
    bool FitY = false;
    bool IsUseCustom = false;

    // A fixed fit with 0 rows or columns has no layout and places nothing.
    void ArrangeChildren(engine::Vec2 size) override;

private:
    void CountCells();
};

}  // namespace game
