// RegisterUiComponents: the template names and JSON fields of the UI components
// (documented in docs/ui-templates.md).
#pragma once

namespace engine {

class ComponentRegistry;

// Registers "Canvas", "CanvasScaler", "RectTransform", "Image", "Button", "Slider", "TextLabel",
// "CanvasGroup", "PointerDownHandler" and "PointerUpHandler".
void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace engine
