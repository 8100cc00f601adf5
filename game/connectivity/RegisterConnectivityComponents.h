// RegisterConnectivityComponents: the template name and fields of the connectivity check.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Registers
//   "CheckInternetConnection"  "url": the probe's https address (a public front page by
//                     default); "timeOutSeconds": above 0, game seconds (5 by default).
void RegisterConnectivityComponents(engine::ComponentRegistry& registry);

}  // namespace game
