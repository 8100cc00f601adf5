/*
 * Places children row by row in a grid of equal cells. Each pass settles the row and column counts
 * first, then the cell size on the fitted axes, and then derives each child's place from its
 * index. The counts, fit flags and cell size are written back to the public fields, so authored
 * values there can be replaced by a pass.
 */
#include "game/ui/FlexibleGridLayout.h"

#include <cmath>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace game {
namespace {

// Rounds up so that a part-filled line gets its own row or column: 7 children by 3 give 3. Callers
// make sure that the divisor is above 0.
int CeilDiv(std::size_t count, int by) {
    return static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(by)));
}

}  // namespace

void FlexibleGridLayout::CountCells() {
    // Every child counts here, shown or not, though only the shown ones are placed.
    const std::size_t count = Object().Children().size();
    // Starts from the smallest square that holds all children, which Width and Height then trim.
    // For 5 children the square is 3 by 3; Width cuts it to 2 rows, Height to 2 columns.
    if (Fit == FitType::Uniform || Fit == FitType::Width || Fit == FitType::Height) {
        FitX = true;
        FitY = true;
        Rows = Columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    if ((Fit == FitType::Width || Fit == FitType::FixedColumns) && Columns > 0) {
        Rows = CeilDiv(count, Columns);
    }
    if ((Fit == FitType::Height || Fit == FitType::FixedRows) && Rows > 0) {
        Columns = CeilDiv(count, Rows);
    }
}

void FlexibleGridLayout::ArrangeChildren(engine::Vec2 size) {
    const std::vector<engine::RectTransform*> children = LaidOutChildren();
    CountCells();
    // Also guards the divisions below, for instance when there are no children and the square is 0
    // by 0.
    if (Rows <= 0 || Columns <= 0) {
        return;
    }
    const auto rows = static_cast<float>(Rows);
    const auto columns = static_cast<float>(Columns);
    const float extraX = IsUseCustom ? 2 * Spacing.x / columns : 0;
    const float extraY = IsUseCustom ? 2 * Spacing.y / rows : 0;
    // With a width of 340, 3 columns, spacing 10, padding 10 on both sides and no custom extra, a
    // cell is (340 - 20 - 20) / 3 = 100 wide.
    if (FitX) {
        CellSize.x = size.x / columns - 2 * Spacing.x / columns - Padding.left / columns -
                     Padding.right / columns - extraX;
    }
    if (FitY) {
        // The vertical spacing is taken twice over, once more than the horizontal: the authored
        // layouts are drawn with it.
        CellSize.y = size.y / rows - 2 * Spacing.y / rows - 2 * Spacing.y / rows -
                     Padding.top / rows - Padding.bottom / rows - extraY;
    }
    for (std::size_t i = 0; i < children.size(); ++i) {
        // The division must stay in integers to drop the remainder: with 3 columns, index 4 lands
        // in row 1, column 1.
        const auto row = static_cast<float>(static_cast<int>(i) / Columns);
        const auto column = static_cast<float>(static_cast<int>(i) % Columns);
        PlaceChild(*children[i], CellSize.x * column + Spacing.x * column + Padding.left,
                   CellSize.y * row + Spacing.y * row + Padding.top, CellSize.x, CellSize.y);
    }
}

}  // namespace game
