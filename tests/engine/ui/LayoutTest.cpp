// Layout: rectangles from anchors, pivots and sizes; canvas size from the scaler; object scale.
#include <gtest/gtest.h>

#include <cmath>

#include "UiTestScene.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Checks layout on two levels: the arithmetic of RectTransform and CanvasScaler, called directly
// with tables of numbers, and the whole pass that UiSystem runs over a small scene. Rectangles are
// compared part by part within a thousandth of a pixel, since anchor fractions and scale factors
// leave float noise. The scene tests build a canvas tree, call Layout with a viewport in output
// pixels, then read the rectangles it left on the components in canvas pixels. After a scaler or
// an object scale changes, they call Layout again before reading.
void ExpectRect(RectF actual, RectF expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.w, expected.w, 1e-3f);
    EXPECT_NEAR(actual.h, expected.h, 1e-3f);
}

// The size is the anchor span times the parent's size plus sizeDelta. The pivot point lies at the
// pivot's fraction between the anchors, moved by the position, and the rectangle is hung from it.
TEST(RectTransform, PlacesByAnchorsPivotAndSize) {
    struct Case {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        RectF expected;
    };
    // An origin away from zero and unequal sides expose a lost parent offset or swapped axes.
    const RectF parent{100, 200, 1000, 2000};
    // For the margin case the width is 1000 - 20 = 980 and the pivot sits at 100 + 500 = 600, so
    // the left edge is 600 - 490 = 110.
    const Case cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {550, 1175, 100, 50}},
        {"top-left corner, moved right and down",
         {0, 0},
         {0, 0},
         {0, 0},
         {10, 20},
         {100, 50},
         {110, 220, 100, 50}},
        {"bottom-right pivot at bottom-right anchor",
         {1, 1},
         {1, 1},
         {1, 1},
         {-5, -5},
         {40, 30},
         {1055, 2165, 40, 30}},
        {"stretch with a margin",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -40},
         {110, 220, 980, 1960}},
        {"stretched across the top, hanging down",
         {0, 0},
         {1, 0},
         {0.5f, 0},
         {0, 30},
         {0, 120},
         {100, 230, 1000, 120}},
        {"bottom band with its pivot on the lower edge",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, -10},
         {-100, 80},
         {150, 2110, 900, 80}},
        {"stretch between partial anchors",
         {0.25f, 0.5f},
         {0.75f, 1},
         {0, 0},
         {0, 0},
         {0, 0},
         {350, 1200, 500, 1000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform rect;
        rect.SetAnchors(c.anchorMin, c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.SetAnchoredPosition(c.position);
        rect.SetSizeDelta(c.sizeDelta);
        ExpectRect(rect.RectIn(parent), c.expected);
    }
}

// The factor is the width ratio to the power 1 - match times the height ratio to the power match,
// against a default reference of 1080 × 1920.
TEST(CanvasScaler, BlendsWidthAndHeightRatiosOnALogScale) {
    struct Case {
        Vec2 output;
        float match;
        float factor;
    };
    // At match 0.5 the ratios 1.422 and 1.067 give their geometric mean, about 1.232, where a
    // plain average would give 1.244. An output of no size falls back to 1 instead of a zero
    // factor.
    const Case cases[] = {
        {{1080, 1920}, 0, 1},
        {{1080, 1920}, 1, 1},
        {{1536, 2048}, 0, 1536.0f / 1080},
        {{1536, 2048}, 1, 2048.0f / 1920},
        {{1536, 2048}, 0.5f, std::sqrt(1536.0f / 1080 * 2048.0f / 1920)},
        {{540, 960}, 0.5f, 0.5f},
        {{0, 0}, 0.5f, 1},
    };
    for (const Case& c : cases) {
        CanvasScaler scaler;
        scaler.SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(scaler.ScaleFactor(c.output), c.factor, 1e-5f)
            << c.output.x << "x" << c.output.y << " match " << c.match;
    }
}

TEST(UiSystem, CanvasSpansTheViewportInCanvasPixels) {
    UiTestScene t;
    SceneObject& canvas = t.MakeCanvas();
    canvas.GetComponent<CanvasScaler>()->SetMatchWidthOrHeight(1);
    SceneObject& full = t.scene.CreateObject("Full", &canvas);
    full.AddComponent<RectTransform>().SetAnchors({0, 0}, {1, 1});
    full.GetComponent<RectTransform>()->SetSizeDelta({0, 0});
    SceneObject& corner = t.MakeBox(full, "Corner", {10, 20, 30, 40});

    // A 3:4 screen scaled by height: 1920 canvas pixels high, so 1440 wide.
    t.ui.Layout({0, 0, 1536, 2048});
    ExpectRect(canvas.GetComponent<RectTransform>()->Rect(), {0, 0, 1440, 1920});
    ExpectRect(full.GetComponent<RectTransform>()->Rect(), {0, 0, 1440, 1920});
    ExpectRect(corner.GetComponent<RectTransform>()->Rect(), {10, 20, 30, 40});
    EXPECT_FLOAT_EQ(t.ui.ScaleFactor(), 2048.0f / 1920);

    // Letterboxed: the canvas starts at the viewport's corner.
    canvas.GetComponent<CanvasScaler>()->SetMatchWidthOrHeight(0);
    t.ui.Layout({100, 50, 540, 960});
    ExpectRect(full.GetComponent<RectTransform>()->Rect(), {0, 0, 1080, 1920});
    // The factor is 540 / 1080 = 0.5, so output x 370 becomes (370 - 100) / 0.5 = 540; ToOutput
    // runs the same steps backwards.
    EXPECT_EQ(t.ui.ToCanvas({100 + 270, 50 + 480}), (Vec2{540, 960}));
    EXPECT_EQ(t.ui.ToOutput({540, 960}), (Vec2{370, 530}));
}

TEST(UiSystem, ObjectScaleShrinksTheSubtreeAboutThePivot) {
    UiTestScene t;
    SceneObject& canvas = t.MakeCanvas();
    SceneObject& popup = t.MakeBox(canvas, "PopUp", {100, 100, 400, 200});
    popup.GetComponent<RectTransform>()->SetPivot({0.5f, 0.5f});
    // With the pivot now in the middle, the position names the centre, so (300, 200) keeps the box
    // where MakeBox put it.
    popup.GetComponent<RectTransform>()->SetAnchoredPosition({300, 200});
    SceneObject& inner = t.MakeBox(popup, "Inner", {0, 0, 100, 50});
    // An object without a RectTransform passes its parent's rectangle and scale on to its
    // children.
    SceneObject& plain = t.scene.CreateObject("NoRect", &popup);
    SceneObject& deep = t.MakeBox(plain, "Deep", {200, 100, 10, 10});

    popup.GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    t.ui.Layout({0, 0, 1080, 1920});
    // The pop-up's centre (300, 200) stays put; everything under it halves towards it.
    ExpectRect(popup.GetComponent<RectTransform>()->Rect(), {200, 150, 200, 100});
    ExpectRect(inner.GetComponent<RectTransform>()->Rect(), {200, 150, 50, 25});
    EXPECT_EQ(inner.GetComponent<RectTransform>()->Scale(), (Vec2{0.5f, 0.5f}));
    // Unscaled, its corner is at 100 + 200, 100 + 100, exactly the pop-up's pivot, so only the
    // size halves.
    ExpectRect(deep.GetComponent<RectTransform>()->Rect(), {300, 200, 5, 5});

    // A zero scale must collapse the subtree onto the pivot and not divide by zero.
    popup.GetTransform().SetLocalScale({0, 0, 0});
    t.ui.Layout({0, 0, 1080, 1920});
    ExpectRect(inner.GetComponent<RectTransform>()->Rect(), {300, 200, 0, 0});
}

}  // namespace
}  // namespace engine
