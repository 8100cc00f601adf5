// HandlerContainer: the process-wide registry of the device-setting and input handlers.
#pragma once

#include "game/core/IService.h"
#include "game/core/TypeRegistry.h"

namespace game {

class HandlerContainer : public TypeRegistry<IHandler> {
public:
    static HandlerContainer& Container();
};

}  // namespace game
