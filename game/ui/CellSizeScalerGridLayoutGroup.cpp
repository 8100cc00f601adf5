/*
 * Derives the cell size from the width first, because the base grid then lays out the children
 * with it.
 */
#include "game/ui/CellSizeScalerGridLayoutGroup.h"

namespace game {

void CellSizeScalerGridLayoutGroup::ArrangeChildren(engine::Vec2 size) {
    const int columns =
        GridConstraint == Constraint::FixedColumnCount ? ConstraintCount : DEFAULT_COLUMN_COUNT;
    // Three columns have two gaps: width 320, padding 10 on each side and spacing 15 give (320 -
    // 20 - 30) / 3 = 90.
    const float side =
        (size.x - Padding.left - Padding.right - Spacing.x * static_cast<float>(columns - 1)) /
        static_cast<float>(columns);
    CellSize = {side, side};
    GridLayoutGroup::ArrangeChildren(size);
}

}  // namespace game
