// GameAttributeSources: the player's attribute values, one source for each of AttributeNames in
// its order, read afresh from the live services, the preference store, the device and the clock
// at every call.
#pragma once

#include "game/core/IService.h"
#include "game/core/TypeRegistry.h"
#include "game/targeting/conditions/AttributeSources.h"

namespace game {

class GameAttributeSources {
public:
    // The currency and ads services are looked up in `services` at every read, so a source
    // whose service is not registered (yet) fails as the condition engine expects; the registry
    // must outlive the sources. The store, the device and the clock are the engine's installed
    // ones at the time of the read.
    explicit GameAttributeSources(const TypeRegistry<IService>& services);
    GameAttributeSources(const GameAttributeSources&) = delete;
    GameAttributeSources& operator=(const GameAttributeSources&) = delete;

    const AttributeSources& Sources() const { return sources_; }

    // The local time of day in seconds since midnight, with fraction: the engine's UTC clock in
    // the system's time zone.
    static double LocalSecondsOfDay();

private:
    AttributeSources sources_;
};

}  // namespace game
