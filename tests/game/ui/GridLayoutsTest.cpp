// Grid layouts: the engine's grid and the game's two, laid out by the UI system on a canvas of
// 1080 × 1920 reference pixels, each child's rectangle read back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/TemplateBuilder.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/FlexibleGridLayout.h"
#include "tests/support/GameFixture.h"

namespace game {
namespace {

// Grids are built from JSON through the template builder, so the tests cover the reading of the
// layout's fields as well as the placing.
class GridLayouts : public GameFixture {
protected:
    // A canvas holding a grid of `width` × `height` at its top-left corner, with the layout's
    // component and `children` children of 10 × 10 (the first `hidden` of them inactive).
    engine::SceneObject& Grid(const std::string& layout, float width, float height, int children,
                              int hidden = 0) {
        // Anchors and pivot at 0 put the grid's corner at the canvas's origin, so the rectangles
        // read back are also positions inside the grid.
        engine::Json grid = engine::Json::parse(R"({"name": "Grid", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
             "pivot": [0, 0]}]})");
        grid["components"][0]["sizeDelta"] = {width, height};
        grid["components"].push_back(engine::Json::parse(layout));
        for (int i = 0; i < children; ++i) {
            grid["children"].push_back(engine::Json::parse(
                R"({"components": [{"type": "RectTransform", "sizeDelta": [10, 10]}]})"));
            grid["children"].back()["name"] = "Cell" + std::to_string(i);
            // The first ones are switched off: with 4 children and 1 hidden, Cell0 is inactive and
            // Cell1 to Cell3 are placed.
            grid["children"].back()["active"] = i >= hidden;
        }
        engine::Json canvas = engine::Json::parse(R"({"name": "Canvas", "components": [
            {"type": "Canvas"}, {"type": "RectTransform"}]})");
        canvas["children"].push_back(grid);
        engine::TemplateBuilder builder(runtime.GetScene(), runtime.Components());
        std::string error;
        engine::SceneObject* root = builder.Build(canvas, &uiRoot, "Canvas", &error);
        EXPECT_NE(root, nullptr) << error;
        // The same size as the reference canvas, so lengths in the JSON come back unscaled. The
        // layouts also work out their rows and columns in this pass, so a test can read them once
        // Grid returns.
        runtime.Ui().Layout({0, 0, 1080, 1920});
        return *root->Children().front();
    }
    // Counts by position among all children, hidden ones included.
    static engine::RectF Cell(const engine::SceneObject& grid, int i) {
        return grid.Children()[static_cast<std::size_t>(i)]
            ->GetComponent<engine::RectTransform>()
            ->Rect();
    }
};

TEST_F(GridLayouts, AGridPlacesItsCellsRowAfterRowInsideItsPadding) {
    const engine::SceneObject& grid = Grid(R"({"type": "GridLayoutGroup", "cellSize": [100, 50],
        "spacing": [10, 20], "padding": {"left": 5, "top": 7},
        "constraint": "FixedColumnCount", "constraintCount": 2})",
                                           400, 400, 3);
    EXPECT_EQ(Cell(grid, 0), (engine::RectF{5, 7, 100, 50}));
    // One cell and one spacing further on: 5 + 100 + 10 = 115.
    EXPECT_EQ(Cell(grid, 1), (engine::RectF{115, 7, 100, 50}));
    // Two columns are full, so the third cell starts a row at 7 + 50 + 20 = 77.
    EXPECT_EQ(Cell(grid, 2), (engine::RectF{5, 77, 100, 50}));
}

TEST_F(GridLayouts, AFlexibleGridFitsAsManyColumnsAsTheWidthHolds) {
    // Three columns take 3 × 100 + 2 × 10 = 320 of the 330; a fourth would need 430. The fourth
    // cell therefore begins the second row at y 110.
    const engine::SceneObject& grid = Grid(
        R"({"type": "GridLayoutGroup", "cellSize": [100, 100], "spacing": [10, 10]})", 330, 400, 4);
    EXPECT_EQ(Cell(grid, 2).x, 220);
    EXPECT_EQ(Cell(grid, 3), (engine::RectF{0, 110, 100, 100}));
}

TEST_F(GridLayouts, TheCellSizeScalerSharesTheWidthAmongItsColumns) {
    // (1000 − 20 − 40) / 3 on both sides.
    const engine::SceneObject& grid = Grid(R"({"type": "CellSizeScalerGridLayoutGroup",
        "padding": {"left": 10, "right": 10}, "spacing": [20, 20]})",
                                           1000, 800, 4);
    // About 313.33. The JSON gives no cell size, and the height has to follow the width.
    const float side = (1000.0f - 20 - 40) / 3;
    EXPECT_FLOAT_EQ(Cell(grid, 0).w, side);
    EXPECT_FLOAT_EQ(Cell(grid, 0).h, side);
    EXPECT_FLOAT_EQ(Cell(grid, 3).y, side + 20) << "three to a row";
}

TEST_F(GridLayouts, AFlexibleLayoutCountsItsRowsAndColumnsByItsFit) {
    struct Case {
        const char* layout;
        int children;
        int rows;
        int columns;
    };
    // Uniform takes the root of the count rounded up: for 5, 2.24 becomes 3 on both axes. A fixed
    // axis is kept and the other one rounded up, 5 / 2 giving 3. Height starts from 2 × 2 for 2
    // children and recounts the columns: 2 / 2 is 1.
    const Case cases[] = {
        {R"({"type": "FlexibleGridLayout", "fitType": "Uniform"})", 5, 3, 3},
        {R"({"type": "FlexibleGridLayout", "fitType": "FixedColumns", "columns": 2})", 5, 3, 2},
        {R"({"type": "FlexibleGridLayout", "fitType": "FixedRows", "rows": 2})", 5, 2, 3},
        // Square first (3 × 3 for 5), then the fitted side recounted: ⌈5 / 3⌉ rows.
        {R"({"type": "FlexibleGridLayout", "fitType": "Width"})", 5, 2, 3},
        {R"({"type": "FlexibleGridLayout", "fitType": "Height"})", 2, 2, 1},
    };
    for (const Case& c : cases) {
        // Adds the layout's JSON to a failure's message, since the cases share the same checks.
        SCOPED_TRACE(c.layout);
        const engine::SceneObject& grid = Grid(c.layout, 600, 600, c.children);
        const auto& flexible = *grid.GetComponent<FlexibleGridLayout>();
        EXPECT_EQ(flexible.Rows, c.rows);
        EXPECT_EQ(flexible.Columns, c.columns);
    }
}

TEST_F(GridLayouts, AFlexibleLayoutSizesItsCellsToItsRectangle) {
    // Uniform over 4 children: 2 × 2 cells of a 400 × 400 rectangle, the vertical spacing taken
    // twice over; hidden children count but are not placed.
    const engine::SceneObject& grid = Grid(R"({"type": "FlexibleGridLayout", "fitType": "Uniform",
        "spacing": [10, 10], "padding": {"left": 20, "right": 20, "top": 10, "bottom": 30}})",
                                           400, 400, 4, 1);
    // 200 - 10 - 10 - 10 = 170: half the rectangle, less the spacing and half of each side's
    // padding.
    const float width = 400.0f / 2 - 2 * 10.0f / 2 - 20.0f / 2 - 20.0f / 2;
    // 200 - 10 - 10 - 5 - 15 = 160, with the spacing subtracted a second time.
    const float height = 400.0f / 2 - 2 * 10.0f / 2 - 2 * 10.0f / 2 - 10.0f / 2 - 30.0f / 2;
    // Cell0 is hidden, so Cell1 takes the first place, at the left and top padding.
    EXPECT_EQ(Cell(grid, 1), (engine::RectF{20, 10, width, height}));
    EXPECT_EQ(Cell(grid, 2), (engine::RectF{width + 10 + 20, 10, width, height}));
    // The third visible cell wraps to the second row, at y 160 + 10 + 10 = 180.
    EXPECT_EQ(Cell(grid, 3), (engine::RectF{20, height + 10 + 10, width, height}));
}

TEST_F(GridLayouts, AFlexibleLayoutKeepsTheAuthoredCellSizeOnAnAxisItDoesNotFit) {
    // Two children in two columns make one row. The width stays at the authored 50, so the second
    // cell starts at x 50, while fitY stretches the height to the full 400 in place of the
    // authored 60.
    const engine::SceneObject& grid = Grid(R"({"type": "FlexibleGridLayout",
        "fitType": "FixedColumns", "columns": 2, "cellSize": [50, 60], "fitY": true})",
                                           400, 400, 2);
    EXPECT_FLOAT_EQ(Cell(grid, 1).w, 50);
    EXPECT_FLOAT_EQ(Cell(grid, 1).x, 50);
    EXPECT_FLOAT_EQ(Cell(grid, 1).h, 400);
}

}  // namespace
}  // namespace game
