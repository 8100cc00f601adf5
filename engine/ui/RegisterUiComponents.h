// RegisterUiComponents: the template names and JSON fields of the UI components
// (documented in docs/ui-templates.md).
#pragma once

namespace engine {

class Button;
class ComponentRegistry;
class FieldReader;
class GridLayoutGroup;
class LayoutGroup;

// A button's fields ("interactable", "normalColor", "pressedColor", "disabledColor"), for the
// buttons of other kinds that templates carry too.
void ReadButtonFields(FieldReader& fields, Button& button);
// A layout's "padding" ({"left", "right", "top", "bottom"}, each from 0 up).
void ReadLayoutFields(FieldReader& fields, LayoutGroup& layout);
// A grid's padding and "spacing" ([x, y]), for grids whose cells are sized another way.
void ReadGridFields(FieldReader& fields, GridLayoutGroup& grid);

// Registers "Canvas", "CanvasScaler", "RectTransform", "Image", "Button", "GridLayoutGroup",
// "Slider", "TextLabel",
// "CanvasGroup", "PointerDownHandler" and "PointerUpHandler".
void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace engine
