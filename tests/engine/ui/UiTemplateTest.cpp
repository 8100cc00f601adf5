// UI templates: every component built from JSON through the TemplateBuilder, and bad fields named.
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/TemplateBuilder.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/PointerUpHandler.h"
#include "engine/ui/RegisterUiComponents.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"

namespace engine {
namespace {

// Feeds JSON through a TemplateBuilder whose registry knows the UI components, then checks either
// the built objects or the error text. This view uses the UI component types at least once, mostly
// with values that differ from the defaults, so a field that was read but not applied would show.
// One test builds it, compares it field by field and lays it out. The others give the builder
// broken templates and expect a null result with a message that names the object's path and the
// field.
constexpr const char* kView = R"({
  "name": "LoadView",
  "components": [
    {"type": "Canvas", "sortOrder": 3},
    {"type": "CanvasScaler", "referenceResolution": [720, 1280], "matchWidthOrHeight": 1},
    {"type": "RectTransform"},
    {"type": "CanvasGroup", "alpha": 0.5, "interactable": false, "blocksRaycasts": false}
  ],
  "children": [
    {"name": "Play", "components": [
      {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
       "anchoredPosition": [0, -40], "sizeDelta": [-80, 120]},
      {"type": "Image", "color": "#FF8000", "sprite": "button_green", "raycastTarget": false},
      {"type": "Button", "interactable": false, "pressedColor": [0.5, 0.5, 0.5, 1]}
    ], "children": [
      {"name": "Caption", "components": [
        {"type": "TextLabel", "text": "PLAY", "fontSize": 64, "color": [1, 1, 1, 0.75],
         "alignment": "left", "raycastTarget": true}
      ]}
    ]},
    {"name": "Bar", "components": [
      {"type": "RectTransform", "sizeDelta": [600, 40]},
      {"type": "Image", "fillMethod": "vertical", "fillAmount": 0.5, "color": "#00000080"},
      {"type": "Slider", "minValue": 2, "maxValue": 4, "value": 3, "interactable": false,
       "fillRect": "Area/Fill"},
      {"type": "PointerDownHandler"},
      {"type": "PointerUpHandler"}
    ], "children": [
      {"name": "Area", "children": [
        {"name": "Fill", "components": [{"type": "RectTransform", "anchorMax": [1, 1]}]}
      ]}
    ]}
  ]
})";

class UiTemplate : public ::testing::Test {
protected:
    // The registry starts without the UI types, so they must be registered before a template names
    // one.
    UiTemplate() { RegisterUiComponents(registry); }

    // Builds at the top level of the scene, with no parent. The name "Test" is the source label
    // that error messages begin with; on failure the result is null and the reason is in error.
    SceneObject* Build(const Json& json, std::string* error) {
        TemplateBuilder builder(t.scene, registry);
        return builder.Build(json, nullptr, "Test", error);
    }

    UiTestScene t;
    ComponentRegistry registry;
};

TEST_F(UiTemplate, BuildsEveryComponentWithItsFields) {
    std::string error;
    // Parsing is separate from building, so broken JSON syntax would fail here and not through the
    // builder's error.
    SceneObject* view = Build(Json::parse(kView), &error);
    // Stops the test at once, because the checks below dereference the view, and prints the
    // builder's reason.
    ASSERT_NE(view, nullptr) << error;

    EXPECT_EQ(view->GetComponent<Canvas>()->SortOrder(), 3);
    const CanvasScaler& scaler = *view->GetComponent<CanvasScaler>();
    // Not the default 1080 × 1920, so this value can only come from the template.
    EXPECT_EQ(scaler.ReferenceResolution(), (Vec2{720, 1280}));
    EXPECT_EQ(scaler.MatchWidthOrHeight(), 1);
    const CanvasGroup& group = *view->GetComponent<CanvasGroup>();
    EXPECT_EQ(group.Alpha(), 0.5f);
    EXPECT_FALSE(group.Interactable());
    EXPECT_FALSE(group.BlocksRaycasts());

    SceneObject& play = *view->Find("Play");
    const RectTransform& rect = *play.GetComponent<RectTransform>();
    EXPECT_EQ(rect.AnchorMin(), (Vec2{0, 1}));
    EXPECT_EQ(rect.AnchorMax(), (Vec2{1, 1}));
    EXPECT_EQ(rect.Pivot(), (Vec2{0.5f, 1}));
    EXPECT_EQ(rect.AnchoredPosition(), (Vec2{0, -40}));
    EXPECT_EQ(rect.SizeDelta(), (Vec2{-80, 120}));
    const Image& image = *play.GetComponent<Image>();
    // Six digits leave the alpha at full, as Color::Hex does.
    EXPECT_EQ(image.GetColor(), Color::Hex(0xff8000));
    EXPECT_EQ(image.Sprite(), "button_green");
    EXPECT_FALSE(image.RaycastTarget());
    const Button& button = *play.GetComponent<Button>();
    EXPECT_FALSE(button.Interactable());
    EXPECT_EQ(button.PressedColor(), (Color{0.5f, 0.5f, 0.5f, 1}));
    // The template gives no normal colour, so the default must survive while the pressed colour
    // beside it is replaced.
    EXPECT_EQ(button.NormalColor(), Color::White());

    // Find takes a path of names below the view, with a slash between levels.
    const TextLabel& label = *view->Find("Play/Caption")->GetComponent<TextLabel>();
    EXPECT_EQ(label.Text(), "PLAY");
    EXPECT_EQ(label.FontSize(), 64);
    EXPECT_EQ(label.GetColor(), (Color{1, 1, 1, 0.75f}));
    EXPECT_EQ(label.Alignment(), TextAlign::Left);
    EXPECT_TRUE(label.RaycastTarget());

    SceneObject& bar = *view->Find("Bar");
    const Image& barImage = *bar.GetComponent<Image>();
    EXPECT_EQ(barImage.GetFillMethod(), Image::FillMethod::Vertical);
    EXPECT_EQ(barImage.FillAmount(), 0.5f);
    // The last two of the eight digits are the alpha: 80 in hexadecimal is 128, out of 255.
    EXPECT_NEAR(barImage.GetColor().a, 128 / 255.0f, 1e-6f);
    const Slider& slider = *bar.GetComponent<Slider>();
    // 3 is outside a slider's usual 0 to 1, so it survives only if the range from the same
    // template is in force when the value is set.
    EXPECT_EQ(slider.Value(), 3);
    EXPECT_EQ(slider.MinValue(), 2);
    EXPECT_EQ(slider.MaxValue(), 4);
    EXPECT_FALSE(slider.Interactable());
    // The template's path starts at the slider's own object, while this one starts at the view;
    // both must reach the same component.
    ASSERT_EQ(slider.FillRect(), view->Find("Bar/Area/Fill")->GetComponent<RectTransform>());
    // The template asked for an upper anchor of 1, but the slider has already driven it: (3 - 2) /
    // (4 - 2) = 0.5 across, full height kept.
    EXPECT_EQ(slider.FillRect()->AnchorMax(), (Vec2{0.5f, 1}));
    EXPECT_NE(bar.GetComponent<PointerDownHandler>(), nullptr);
    EXPECT_NE(bar.GetComponent<PointerUpHandler>(), nullptr);

    // The built view lays out: 720 × 1280 reference scaled by height onto 1080 × 1920.
    t.ui.Layout({0, 0, 1080, 1920});
    // The factor is 1920 / 1280 = 1.5, so the canvas is 720 × 1280. The width is 720 - 80 = 640
    // centred at 360, which puts the left edge at 40; the bottom edge is 40 above 1280, so the top
    // is 1280 - 40 - 120 = 1120.
    EXPECT_EQ(rect.Rect(), (RectF{40, 1120, 640, 120}));
}

// The whole message is compared, so a change of wording in the builder or in a component's field
// reader must be made here as well.
TEST_F(UiTemplate, BadFieldsNameTheObjectAndTheField) {
    struct Case {
        const char* component;
        const char* message;
    };
    // The pairs cover wrong types, wrong list lengths, values out of range, unknown fields and
    // fields that contradict each other. A name that differs only in case gets a suggestion, as
    // "Color" does, while "colour" is just unknown. Value 2 fails on its own because the slider's
    // range is 0 to 1 unless the template sets it.
    const Case cases[] = {
        {R"({"type": "Image", "color": "#12345"})",
         R"(field "color" needs a colour "#RRGGBB" or "#RRGGBBAA", found string "#12345")"},
        {R"({"type": "Image", "color": "#GG0000"})",
         R"(field "color" needs a colour "#RRGGBB" or "#RRGGBBAA", found string "#GG0000")"},
        {R"({"type": "Image", "color": [1, 0]})",
         R"(field "color" needs a colour "#RRGGBB", "#RRGGBBAA", [r, g, b] or [r, g, b, a], found )"
         R"(array [1,0])"},
        {R"({"type": "Image", "color": [1, 0, 255]})",
         R"(field "color" needs a colour [r, g, b] or [r, g, b, a] with parts from 0 to 1, found )"
         R"(array [1,0,255])"},
        {R"({"type": "Image", "fillMethod": "radial"})",
         R"(field "fillMethod" needs one of "none", "horizontal", "vertical", found string )"
         R"("radial")"},
        {R"({"type": "Image", "fillAmount": 2})",
         R"(field "fillAmount" needs a number from 0 to 1, found number 2)"},
        {R"({"type": "Image", "colour": [1, 1, 1]})", R"(unknown field "colour")"},
        {R"({"type": "Image", "Color": [1, 1, 1]})",
         R"(unknown field "Color" (did you mean "color"?))"},
        {R"({"type": "Image", "fillMethod": "Vertical"})",
         R"(field "fillMethod" needs one of "none", "horizontal", "vertical", found string )"
         R"("Vertical" (did you mean "vertical"?))"},
        {R"({"type": "RectTransform", "pivot": [0.5]})",
         R"(field "pivot" needs a list of 2 numbers, found array [0.5])"},
        {R"({"type": "RectTransform", "sizeDelta": [1, 2, 3]})",
         R"(field "sizeDelta" needs a list of 2 numbers, found array [1,2,3])"},
        {R"({"type": "CanvasScaler", "matchWidthOrHeight": 1.5})",
         R"(field "matchWidthOrHeight" needs a number from 0 to 1, found number 1.5)"},
        {R"({"type": "CanvasScaler", "referenceResolution": [0, 1920]})",
         R"(field "referenceResolution" needs a list of 2 numbers above 0, found array [0,1920])"},
        {R"({"type": "Canvas", "sortOrder": 1.5})",
         R"(field "sortOrder" needs a whole number, found number 1.5)"},
        {R"({"type": "Button", "interactable": "yes"})",
         R"(field "interactable" needs true or false, found string "yes")"},
        {R"({"type": "TextLabel", "fontSize": 0})",
         R"(field "fontSize" needs a number above 0, found number 0)"},
        {R"({"type": "TextLabel", "alignment": "justify"})",
         R"(field "alignment" needs one of "left", "center", "right", found string "justify")"},
        {R"({"type": "TextLabel", "text": 5})", R"(field "text" needs a text, found number 5)"},
        {R"({"type": "Slider", "minValue": 1, "maxValue": 0})",
         R"(field "maxValue" is below "minValue")"},
        {R"({"type": "Slider", "value": 2})",
         R"(field "value" is outside "minValue" to "maxValue")"},
        {R"({"type": "CanvasGroup", "alpha": -0.1})",
         R"(field "alpha" needs a number from 0 to 1, found number -0.1)"},
        {R"({"type": "PointerUpHandler", "on": true})", R"(unknown field "on")"},
    };
    for (const Case& c : cases) {
        // The component sits on a child, so the message must give the path "View/Widget" and not
        // just a name.
        Json json = Json::parse(R"({"name": "View", "children": [{"name": "Widget"}]})");
        // Each case replaces the child's component list with exactly one entry; Json::array makes
        // sure the braces are read as a list.
        json["children"][0]["components"] = Json::array({Json::parse(c.component)});
        std::string error;
        // One bad field rejects the whole view, the sound parent included.
        EXPECT_EQ(Build(json, &error), nullptr);
        EXPECT_EQ(error, std::string("Test: object \"View/Widget\": ") + c.message) << c.component;
    }
    // Failed builds leave their objects marked for destruction, so they are flushed before
    // counting. Zero then shows that none of the failed templates left half a view in the scene.
    t.scene.FlushDestroyed();
    EXPECT_EQ(t.scene.ObjectCount(), 0u);
}

// The object named "Fill" does exist under the slider but has no RectTransform, so finding the
// name alone is not enough. The error is reported against the slider's object, where the field is
// written, and not against the object it names.
TEST_F(UiTemplate, SliderFillMustNameAnObjectWithARectTransform) {
    const char* json = R"({"name": "View", "children": [{"name": "Bar", "components": [
        {"type": "Slider", "fillRect": "Fill"}], "children": [{"name": "Fill"}]}]})";
    std::string error;
    EXPECT_EQ(Build(Json::parse(json), &error), nullptr);
    EXPECT_EQ(error,
              "Test: object \"View/Bar\": field \"fillRect\" names \"Fill\", which is not an "
              "object with a RectTransform under the slider");
}

}  // namespace
}  // namespace engine
