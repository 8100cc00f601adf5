// RegisterUiComponents: the template factories of the UI components and their field checks.
#include "engine/ui/RegisterUiComponents.h"

#include <optional>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TemplateBuilder.h"
#include "engine/core/TemplateReferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/PointerUpHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"

namespace engine {
namespace {

using Builder = TemplateBuilder;

// Every field is read into a local before the component is added, so an error raised while reading
// leaves the object without a half-configured Canvas. Most factories here keep this order; the
// ones that read straight into the component add it first.
void AddCanvas(SceneObject& object, const Json& json, Builder&) {
    FieldReader fields = FieldReader::Component(json);
    const int order = fields.Whole("sortOrder", 0);
    fields.Finish();
    object.AddComponent<Canvas>().SetSortOrder(order);
}

void AddCanvasScaler(SceneObject& object, const Json& json, Builder&) {
    FieldReader fields = FieldReader::Component(json);
    const Vec2 resolution =
        fields.Size("referenceResolution", CanvasScaler::DefaultReferenceResolution);
    // The match is read as a fraction and falls back to 0 when the template leaves it out.
    const float match = fields.Fraction("matchWidthOrHeight", 0);
    fields.Finish();
    CanvasScaler& scaler = object.AddComponent<CanvasScaler>();
    scaler.SetReferenceResolution(resolution);
    scaler.SetMatchWidthOrHeight(match);
}

// The fields are independent of each other: anchors are not checked for order here, and a size
// delta may be negative, which makes the rectangle smaller than its anchor area.
void AddRectTransform(SceneObject& object, const Json& json, Builder&) {
    FieldReader fields = FieldReader::Component(json);
    // A default-constructed RectTransform supplies the fallbacks, so the template defaults follow
    // the class by themselves: centre anchors and pivot, no offset, 100 by 100 pixels. It is never
    // attached to an object.
    const RectTransform defaults;
    const Vec2 anchorMin = fields.Pair("anchorMin", defaults.AnchorMin());
    const Vec2 anchorMax = fields.Pair("anchorMax", defaults.AnchorMax());
    const Vec2 pivot = fields.Pair("pivot", defaults.Pivot());
    const Vec2 position = fields.Pair("anchoredPosition", defaults.AnchoredPosition());
    const Vec2 sizeDelta = fields.Pair("sizeDelta", defaults.SizeDelta());
    fields.Finish();
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetPivot(pivot);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(sizeDelta);
}

void AddImage(SceneObject& object, const Json& json, Builder&) {
    FieldReader fields = FieldReader::Component(json);
    const Color color = fields.ColorValue("color", Color::White());
    const std::string sprite = fields.Text("sprite");
    // Images take the pointer unless told otherwise, the opposite of a TextLabel. A decorative
    // image laid over a button needs "raycastTarget": false, or it is hit in the button's place.
    const bool raycastTarget = fields.Flag("raycastTarget", true);
    const Image::FillMethod method = fields.Choice("fillMethod", Image::FillMethod::None,
                                                   {{"none", Image::FillMethod::None},
                                                    {"horizontal", Image::FillMethod::Horizontal},
                                                    {"vertical", Image::FillMethod::Vertical}});
    // The amount is read and stored even when the fill method is "none", so both fields are
    // checked whichever way the image is drawn.
    const float amount = fields.Fraction("fillAmount", 1);
    fields.Finish();
    Image& image = object.AddComponent<Image>();
    image.SetColor(color);
    image.SetSprite(sprite);
    image.SetRaycastTarget(raycastTarget);
    image.SetFillMethod(method);
    image.SetFillAmount(amount);
}

void AddButton(SceneObject& object, const Json& json, Builder&) {
    FieldReader fields = FieldReader::Component(json);
    // The button is added before its fields are read because ReadButtonFields writes straight into
    // it and takes the fallback colours from it.
    Button& button = object.AddComponent<Button>();
    ReadButtonFields(fields, button);
    fields.Finish();
}

// The grid exists before the fields are read, so its own initial values serve as fallbacks.
// ReadGridFields takes the padding and spacing, this function takes the cell size and constraint,
// and one Finish at the end covers them all.
void AddGridLayoutGroup(SceneObject& object, const Json& json, Builder&) {
    using Constraint = GridLayoutGroup::Constraint;
    FieldReader fields = FieldReader::Component(json);
    GridLayoutGroup& grid = object.AddComponent<GridLayoutGroup>();
    ReadGridFields(fields, grid);
    grid.CellSize = fields.Size("cellSize", grid.CellSize);
    grid.GridConstraint = fields.Choice("constraint", grid.GridConstraint,
                                        {{"Flexible", Constraint::Flexible},
                                         {"FixedColumnCount", Constraint::FixedColumnCount},
                                         {"FixedRowCount", Constraint::FixedRowCount}});
    // A fixed column or row count of 0 would describe no grid at all, so those constraints need at
    // least 1, while Flexible accepts 0. This has to come after the constraint itself has been
    // read.
    const int least = grid.GridConstraint == Constraint::Flexible ? 0 : 1;
    grid.ConstraintCount = fields.Index("constraintCount", grid.ConstraintCount);
    // The check is on the stored count, so it also covers the fallback used when the template
    // names a fixed constraint without a count.
    if (grid.ConstraintCount < least) {
        fields.Fail("constraintCount", "needs a whole number from 1 for a fixed constraint");
    }
    fields.Finish();
}

// Range and value are checked against each other here because the Slider's own setters would
// quietly clamp a bad template value instead of reporting it.
void AddSlider(SceneObject& object, const Json& json, Builder& builder) {
    FieldReader fields = FieldReader::Component(json);
    const float min = fields.Number("minValue", 0);
    const float max = fields.Number("maxValue", 1);
    // Equal limits pass. A template that sets "minValue" to 5 and leaves out "maxValue" fails
    // here, since the maximum falls back to 1.
    if (max < min) {
        fields.Fail("maxValue", "is below \"minValue\"");
    }
    // A slider without a "value" starts at its minimum, which is inside the range whatever the
    // limits are.
    const float value = fields.Number("value", min);
    if (value < min || value > max) {
        fields.Fail("value", "is outside \"minValue\" to \"maxValue\"");
    }
    const bool interactable = fields.Flag("interactable", true);
    const std::string fillPath = fields.Text("fillRect");
    const std::string fillNaming = fields.Naming("fillRect");
    fields.Finish();
    Slider& slider = object.AddComponent<Slider>();
    // The range goes in before the value, because the value is clamped to the range held at that
    // moment. For 10 to 20 with value 15, setting the value first would cut it to 1 under the
    // initial 0 to 1 range, and SetRange would then lift it to 10.
    slider.SetRange(min, max);
    slider.SetValueWithoutNotify(value);
    slider.SetInteractable(interactable);
    // The fill is optional: without a path no lookup is deferred and the slider works with no fill
    // to move.
    if (fillPath.empty()) {
        return;
    }
    // The fill is found from the slider, not from the template's root.
    builder.Defer([&object, &slider, &builder, fillPath, fillNaming] {
        // This runs when the builder gets to its deferred work, so the object, slider and builder
        // captured by reference must still be in place then. The two strings are captured by copy
        // because the factory's locals are gone by that time.
        SceneObject* fill = object.Find(fillPath);
        if (!fill || !fill->GetComponent<RectTransform>()) {
            throw TemplateReferences::ObjectError(
                object, builder,
                fillNaming + " names \"" + fillPath +
                    "\", which is not an object with a RectTransform under the slider");
        }
        // The slider keeps a handle rather than the pointer, so it can tell later that the fill
        // has been destroyed. Setting it also moves the fill to the value set above.
        slider.SetFillRect(fill->Handle());
    });
}

void AddTextLabel(SceneObject& object, const Json& json, Builder&) {
    FieldReader fields = FieldReader::Component(json);
    // As with RectTransform, an unattached label supplies the fallbacks: size 36, black, centred
    // and not a raycast target.
    const TextLabel defaults;
    const std::string text = fields.Text("text");
    const float size = fields.Positive("fontSize", defaults.FontSize());
    const Color color = fields.ColorValue("color", defaults.GetColor());
    const TextAlign alignment = fields.Choice(
        "alignment", defaults.Alignment(),
        {{"left", TextAlign::Left}, {"center", TextAlign::Center}, {"right", TextAlign::Right}});
    const bool raycastTarget = fields.Flag("raycastTarget", defaults.RaycastTarget());
    fields.Finish();
    TextLabel& label = object.AddComponent<TextLabel>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetAlignment(alignment);
    label.SetRaycastTarget(raycastTarget);
}

// The fallbacks describe a group that changes nothing: full alpha, interactable and open to
// raycasts.
void AddCanvasGroup(SceneObject& object, const Json& json, Builder&) {
    FieldReader fields = FieldReader::Component(json);
    const float alpha = fields.Fraction("alpha", 1);
    const bool interactable = fields.Flag("interactable", true);
    const bool blocks = fields.Flag("blocksRaycasts", true);
    fields.Finish();
    CanvasGroup& group = object.AddComponent<CanvasGroup>();
    group.SetAlpha(alpha);
    group.SetInteractable(interactable);
    group.SetBlocksRaycasts(blocks);
}

// For components that have no fields of their own. The reader is still opened and finished, as in
// the other factories, before the component is added.
template <class T>
void AddPlain(SceneObject& object, const Json& json, Builder&) {
    FieldReader::Component(json).Finish();
    object.AddComponent<T>();
}

}  // namespace

// Does not finish `fields`, since the caller may have more to read from the same object. Without a
// "padding" object the layout's current padding stays.
void ReadLayoutFields(FieldReader& fields, LayoutGroup& layout) {
    if (std::optional<FieldReader> padding = fields.Object("padding")) {
        // Once "padding" is present, a side it leaves out becomes 0 instead of keeping its earlier
        // value: {"left": 8} gives 8, 0, 0, 0.
        layout.Padding.left = padding->NotNegative("left", 0);
        layout.Padding.right = padding->NotNegative("right", 0);
        layout.Padding.top = padding->NotNegative("top", 0);
        layout.Padding.bottom = padding->NotNegative("bottom", 0);
        // The nested object has a reader of its own, so it needs its own Finish; the caller's
        // covers the outer fields.
        padding->Finish();
    }
}

// Leaves Finish to the caller. A missing "spacing" keeps the grid's present value, so a grid type
// with other initial spacing keeps it.
void ReadGridFields(FieldReader& fields, GridLayoutGroup& grid) {
    ReadLayoutFields(fields, grid);
    grid.Spacing = fields.Pair("spacing", grid.Spacing);
}

// Leaves Finish to the caller, so other button kinds can read further fields from the same reader.
void ReadButtonFields(FieldReader& fields, Button& button) {
    // The flag falls back to true whatever the button holds, while each colour below falls back to
    // the button's present one.
    button.SetInteractable(fields.Flag("interactable", true));
    button.SetNormalColor(fields.ColorValue("normalColor", button.NormalColor()));
    button.SetPressedColor(fields.ColorValue("pressedColor", button.PressedColor()));
    button.SetDisabledColor(fields.ColorValue("disabledColor", button.DisabledColor()));
}

// The strings are what templates refer to, so renaming one breaks the templates that use it. A new
// component needs a factory above and a line here.
void RegisterUiComponents(ComponentRegistry& registry) {
    registry.Register("Canvas", AddCanvas);
    registry.Register("CanvasScaler", AddCanvasScaler);
    registry.Register("RectTransform", AddRectTransform);
    registry.Register("Image", AddImage);
    registry.Register("Button", AddButton);
    registry.Register("GridLayoutGroup", AddGridLayoutGroup);
    registry.Register("Slider", AddSlider);
    registry.Register("TextLabel", AddTextLabel);
    registry.Register("CanvasGroup", AddCanvasGroup);
    registry.Register("PointerDownHandler", AddPlain<PointerDownHandler>);
    registry.Register("PointerUpHandler", AddPlain<PointerUpHandler>);
}

}  // namespace engine
