// ISettings: a stored on/off player setting that tells its listeners when it flips.
#pragma once

#include "engine/core/Event.h"
#include "game/core/IService.h"

namespace game {

class ISettings : public IHandler {
public:
    // Carries the new value.
    engine::Event<bool> ONStatusChanged;

    virtual bool IsActive() const = 0;
    // Flips the setting, stores it and raises ONStatusChanged.
    virtual void ChangeStatus() = 0;
};

}  // namespace game
