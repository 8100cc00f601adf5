// RegisterUiComponents: the template names and JSON fields of the UI components
// (documented in docs/ui-templates.md).
#pragma once

namespace engine {

class Button;
class ComponentRegistry;
class FieldReader;

// A button's fields ("interactable", "normalColor", "pressedColor", "disabledColor"), for the
// buttons of other kinds that templates carry too.
void ReadButtonFields(FieldReader& fields, Button& button);

// Registers "Canvas", "CanvasScaler", "RectTransform", "Image", "Button", "Slider", "TextLabel",
// "CanvasGroup", "PointerDownHandler" and "PointerUpHandler".
void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace engine
