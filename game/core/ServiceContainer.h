// ServiceContainer: the process-wide registry of services. It owns nothing: the services'
// owners (the bootstrap state) keep them alive for the whole run.
#pragma once

#include "game/core/IService.h"
#include "game/core/TypeRegistry.h"

namespace game {

class ServiceContainer : public TypeRegistry<IService> {
public:
    static ServiceContainer& Container();

private:
    ServiceContainer() = default;
};

}  // namespace game
