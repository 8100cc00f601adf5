// RegisterUiComponents: the template factories of the UI components and their field checks.
#include "engine/ui/RegisterUiComponents.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TemplateBuilder.h"
#include "engine/core/TemplateFields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/PointerUpHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"

namespace engine {
namespace {

using Builder = TemplateBuilder;
using Fields = TemplateFields;

void AddCanvas(SceneObject& object, const Json& fields, Builder&) {
    Fields::OnlyKnown(fields, {"sortOrder"});
    const float order = Builder::Number(fields, "sortOrder", 0);
    if (order != static_cast<float>(static_cast<int>(order))) {
        throw TemplateError("field \"sortOrder\" is not a whole number");
    }
    object.AddComponent<Canvas>().SetSortOrder(static_cast<int>(order));
}

void AddCanvasScaler(SceneObject& object, const Json& fields, Builder&) {
    Fields::OnlyKnown(fields, {"referenceResolution", "matchWidthOrHeight"});
    const Vec2 resolution =
        Fields::Pair(fields, "referenceResolution", CanvasScaler::DefaultReferenceResolution);
    if (resolution.x <= 0 || resolution.y <= 0) {
        throw TemplateError("field \"referenceResolution\" is not two positive numbers");
    }
    const float match = Fields::Fraction(fields, "matchWidthOrHeight", 0);
    CanvasScaler& scaler = object.AddComponent<CanvasScaler>();
    scaler.SetReferenceResolution(resolution);
    scaler.SetMatchWidthOrHeight(match);
}

void AddRectTransform(SceneObject& object, const Json& fields, Builder&) {
    Fields::OnlyKnown(fields, {"anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta"});
    const RectTransform defaults;
    const Vec2 anchorMin = Fields::Pair(fields, "anchorMin", defaults.AnchorMin());
    const Vec2 anchorMax = Fields::Pair(fields, "anchorMax", defaults.AnchorMax());
    const Vec2 pivot = Fields::Pair(fields, "pivot", defaults.Pivot());
    const Vec2 position = Fields::Pair(fields, "anchoredPosition", defaults.AnchoredPosition());
    const Vec2 sizeDelta = Fields::Pair(fields, "sizeDelta", defaults.SizeDelta());
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetPivot(pivot);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(sizeDelta);
}

void AddImage(SceneObject& object, const Json& fields, Builder&) {
    Fields::OnlyKnown(fields, {"color", "sprite", "raycastTarget", "fillMethod", "fillAmount"});
    const Color color = Fields::ReadColor(fields, "color", Color::White());
    const std::string sprite = Builder::Text(fields, "sprite", "");
    const bool raycastTarget = Builder::Flag(fields, "raycastTarget", true);
    const Image::FillMethod method = Fields::Choice(fields, "fillMethod", Image::FillMethod::None,
                                                    {{"none", Image::FillMethod::None},
                                                     {"horizontal", Image::FillMethod::Horizontal},
                                                     {"vertical", Image::FillMethod::Vertical}});
    const float amount = Fields::Fraction(fields, "fillAmount", 1);
    Image& image = object.AddComponent<Image>();
    image.SetColor(color);
    image.SetSprite(sprite);
    image.SetRaycastTarget(raycastTarget);
    image.SetFillMethod(method);
    image.SetFillAmount(amount);
}

void AddButton(SceneObject& object, const Json& fields, Builder&) {
    Fields::OnlyKnown(fields, {"interactable", "normalColor", "pressedColor", "disabledColor"});
    const bool interactable = Builder::Flag(fields, "interactable", true);
    const Button defaults;
    const Color normal = Fields::ReadColor(fields, "normalColor", defaults.NormalColor());
    const Color pressed = Fields::ReadColor(fields, "pressedColor", defaults.PressedColor());
    const Color disabled = Fields::ReadColor(fields, "disabledColor", defaults.DisabledColor());
    Button& button = object.AddComponent<Button>();
    button.SetInteractable(interactable);
    button.SetNormalColor(normal);
    button.SetPressedColor(pressed);
    button.SetDisabledColor(disabled);
}

void AddSlider(SceneObject& object, const Json& fields, Builder& builder) {
    Fields::OnlyKnown(fields, {"minValue", "maxValue", "value", "interactable", "fillRect"});
    const float min = Builder::Number(fields, "minValue", 0);
    const float max = Builder::Number(fields, "maxValue", 1);
    if (max < min) {
        throw TemplateError("field \"maxValue\" is below \"minValue\"");
    }
    const float value = Builder::Number(fields, "value", min);
    if (value < min || value > max) {
        throw TemplateError("field \"value\" is outside \"minValue\" to \"maxValue\"");
    }
    const bool interactable = Builder::Flag(fields, "interactable", true);
    const std::string fillPath = Builder::Text(fields, "fillRect", "");
    Slider& slider = object.AddComponent<Slider>();
    slider.SetRange(min, max);
    slider.SetValueWithoutNotify(value);
    slider.SetInteractable(interactable);
    if (fillPath.empty()) {
        return;
    }
    builder.Defer([&object, &slider, &builder, fillPath] {
        SceneObject* fill = object.Find(fillPath);
        if (!fill || !fill->GetComponent<RectTransform>()) {
            throw TemplateError("object \"" + Fields::PathOf(object, builder.Root()) +
                                "\": field \"fillRect\" names \"" + fillPath +
                                "\", which is not an object with a RectTransform under the slider");
        }
        slider.SetFillRect(fill->Handle());
    });
}

void AddTextLabel(SceneObject& object, const Json& fields, Builder&) {
    Fields::OnlyKnown(fields, {"text", "fontSize", "color", "alignment", "raycastTarget"});
    const TextLabel defaults;
    const std::string text = Builder::Text(fields, "text", "");
    const float size = Builder::Number(fields, "fontSize", defaults.FontSize());
    if (size <= 0) {
        throw TemplateError("field \"fontSize\" is not a positive number");
    }
    const Color color = Fields::ReadColor(fields, "color", defaults.GetColor());
    const TextAlign alignment = Fields::Choice(
        fields, "alignment", defaults.Alignment(),
        {{"left", TextAlign::Left}, {"center", TextAlign::Center}, {"right", TextAlign::Right}});
    const bool raycastTarget = Builder::Flag(fields, "raycastTarget", defaults.RaycastTarget());
    TextLabel& label = object.AddComponent<TextLabel>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetAlignment(alignment);
    label.SetRaycastTarget(raycastTarget);
}

void AddCanvasGroup(SceneObject& object, const Json& fields, Builder&) {
    Fields::OnlyKnown(fields, {"alpha", "interactable", "blocksRaycasts"});
    const float alpha = Fields::Fraction(fields, "alpha", 1);
    const bool interactable = Builder::Flag(fields, "interactable", true);
    const bool blocks = Builder::Flag(fields, "blocksRaycasts", true);
    CanvasGroup& group = object.AddComponent<CanvasGroup>();
    group.SetAlpha(alpha);
    group.SetInteractable(interactable);
    group.SetBlocksRaycasts(blocks);
}

template <class T>
void AddPlain(SceneObject& object, const Json& fields, Builder&) {
    Fields::OnlyKnown(fields, {});
    object.AddComponent<T>();
}

}  // namespace

void RegisterUiComponents(ComponentRegistry& registry) {
    registry.Register("Canvas", AddCanvas);
    registry.Register("CanvasScaler", AddCanvasScaler);
    registry.Register("RectTransform", AddRectTransform);
    registry.Register("Image", AddImage);
    registry.Register("Button", AddButton);
    registry.Register("Slider", AddSlider);
    registry.Register("TextLabel", AddTextLabel);
    registry.Register("CanvasGroup", AddCanvasGroup);
    registry.Register("PointerDownHandler", AddPlain<PointerDownHandler>);
    registry.Register("PointerUpHandler", AddPlain<PointerUpHandler>);
}

}  // namespace engine
