// ICurrencyService: hands out the stored currencies by type.
#pragma once

#include "game/core/IService.h"
#include "game/economy/CurrencyType.h"

namespace game {

class CurrencyRepository;

class ICurrencyService : public IService {
public:
    // Throws std::out_of_range for a type that has no repository (soft_curr, meta_curr).
    virtual CurrencyRepository& Get(CurrencyType currencyType) = 0;
};

}  // namespace game
