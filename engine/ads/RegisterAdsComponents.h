// RegisterAdsComponents: the template name and fields of the local mediation's overlay.
#pragma once

namespace engine {

class ComponentRegistry;

// Registers "RewardedVideoOverlay": "countdownLabel" (path of a TextLabel), "closeButton" and
// "videoButton" (paths of Buttons), all required.
void RegisterAdsComponents(ComponentRegistry& registry);

}  // namespace engine
