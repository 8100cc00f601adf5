// RegisterWidgetComponents: the template names and JSON fields of the small widgets views are
// built from (documented in docs/ui-templates.md, "Widgets").
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Registers "ScaleButton", "PulsatingImage", "BackgroundFade", "MoveUp", "NotifyTextAnimation",
// "SafeArea", "CellSizeScalerGridLayoutGroup", "FlexibleGridLayout", "InputPanel",
// "CurrencyPanel", "ClickParticleSpawner" and "WebLinkButton".
void RegisterWidgetComponents(engine::ComponentRegistry& registry);

}  // namespace game
