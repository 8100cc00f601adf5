/*
 * Turns each child's index into a row and column and hands the resulting cell to the base class's
 * PlaceChild. The column count is worked out once per pass from the number of children that take
 * part and the width.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/RectTransform.h"

namespace engine {

int GridLayoutGroup::Columns(int count, float width) const {
    const int constraint = std::max(1, ConstraintCount);
    switch (GridConstraint) {
        case Constraint::FixedColumnCount:
            return constraint;
        case Constraint::FixedRowCount:
            // Division rounded up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
            return std::max(1, (count + constraint - 1) / constraint);
        case Constraint::Flexible:
            break;
    }
    // A row of n cells has only n - 1 gaps, so one extra spacing is added to make every cell a
    // full step. A width of 320 with cells of 100 and spacing 10 gives 330 / 110 = 3.
    const float room = width - Padding.left - Padding.right + Spacing.x;
    const float step = CellSize.x + Spacing.x;
    // The small addition keeps an exact fit from losing a column to rounding. At least one column
    // is returned, which ArrangeChildren relies on when it divides.
    return step > 0 ? std::max(1, static_cast<int>(std::floor(room / step + 0.001f))) : 1;
}

void GridLayoutGroup::ArrangeChildren(Vec2 size) {
    const std::vector<RectTransform*> children = LaidOutChildren();
    const int columns = Columns(static_cast<int>(children.size()), size.x);
    for (std::size_t i = 0; i < children.size(); ++i) {
        const int row = static_cast<int>(i) / columns;
        const int column = static_cast<int>(i) % columns;
        PlaceChild(*children[i],
                   Padding.left + (CellSize.x + Spacing.x) * static_cast<float>(column),
                   Padding.top + (CellSize.y + Spacing.y) * static_cast<float>(row), CellSize.x,
                   CellSize.y);
    }
}

}  // namespace engine
