// Slider: the value stays in its range, notifies on change, drives its fill and follows the
// pointer.
#include <gtest/gtest.h>

#include <vector>

#include "UiTestScene.h"
#include "engine/ui/Slider.h"

namespace engine {
namespace {

// Ties a Slider to a bar 400 pixels wide and a fill inside it, and records the values the slider
// announces. Setting a value moves the fill's anchors, so the FillRect helper runs Layout before
// it reads the rectangle. Pointer tests go the other way, from a canvas position on the bar to a
// value.
class SliderFill : public ::testing::Test {
protected:
    SliderFill()
        : canvas(t.MakeCanvas()),
          bar(t.MakeBox(canvas, "Bar", {100, 100, 400, 40})),
          fill(t.scene.CreateObject("Fill", &bar)),
          slider(bar.AddComponent<Slider>()) {
        bar.AddComponent<Image>();
        RectTransform& rect = fill.AddComponent<RectTransform>();
        // Anchors that fit no value from the tests, so a correct fill shows that the slider
        // overwrote them.
        rect.SetAnchors({0.3f, 0}, {0.6f, 1});
        rect.SetSizeDelta({0, 0});
        slider.SetFillRect(fill.Handle());
        slider.OnValueChanged.Subscribe([this](float v) { changes.push_back(v); });
    }

    RectF FillRect() {
        t.ui.Layout({0, 0, 1080, 1920});
        return fill.GetComponent<RectTransform>()->Rect();
    }

    UiTestScene t;
    SceneObject& canvas;
    SceneObject& bar;
    SceneObject& fill;
    Slider& slider;
    std::vector<float> changes;
};

TEST_F(SliderFill, FillRunsFromTheLeftToTheValue) {
    EXPECT_EQ(FillRect(), (RectF{100, 100, 0, 40}));
    slider.SetValue(0.25f);
    EXPECT_EQ(FillRect(), (RectF{100, 100, 100, 40}));
    slider.SetValue(1);
    EXPECT_EQ(FillRect(), (RectF{100, 100, 400, 40}));
}

TEST_F(SliderFill, ValueIsClampedAndNotifiedOnlyWhenItChanges) {
    // The value 0 is pulled up to 10, but this does not notify: the recorded list starts at 15.
    slider.SetRange(10, 20);
    EXPECT_EQ(slider.Value(), 10);
    slider.SetValue(15);
    slider.SetValue(15);
    slider.SetValue(99);
    slider.SetValueWithoutNotify(12);
    EXPECT_EQ(changes, (std::vector<float>{15, 20}));
    // (12 - 10) / (20 - 10) = 0.2, and 0.2 of 400 pixels is 80.
    EXPECT_FLOAT_EQ(slider.NormalizedValue(), 0.2f);
    EXPECT_NEAR(FillRect().w, 80, 1e-3f);
}

TEST_F(SliderFill, PointerSetsTheValueOnlyWhenUsable) {
    // (200 - 100) / 400 = 0.25; the later move to 700 is past the bar's end at 500 and clamps to
    // 1.
    t.Down(200, 120);
    EXPECT_FLOAT_EQ(slider.Value(), 0.25f);
    t.Move(700, 120);
    EXPECT_FLOAT_EQ(slider.Value(), 1);
    t.Up(700, 120);
    slider.SetInteractable(false);
    t.Down(300, 120);
    EXPECT_FLOAT_EQ(slider.Value(), 1);
    EXPECT_EQ(changes, (std::vector<float>{0.25f, 1}));
}

TEST_F(SliderFill, DestroyedFillIsSkipped) {
    t.scene.Destroy(fill);
    // Destroy only marks the object; after the flush the slider's handle finds nothing and the
    // value must still change.
    t.scene.FlushDestroyed();
    slider.SetValue(0.5f);
    EXPECT_EQ(slider.FillRect(), nullptr);
    EXPECT_FLOAT_EQ(slider.Value(), 0.5f);
}

}  // namespace
}  // namespace engine
