// RegisterViewComponents: the template names and JSON fields of the game's views and pop-ups
// (documented in docs/ui-templates.md).
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Registers "GameplayView", "MessagePopUp", "PreDebugView", "DebugView", "GameLoadView",
// "InternetCheckView", "InternetConnectionView", "MenuView", "SettingsPopUp", "WinPopUp" and
// "LosePopUp".
void RegisterViewComponents(engine::ComponentRegistry& registry);

}  // namespace game
