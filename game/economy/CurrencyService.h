// CurrencyService: the coins and the two boosters' stocks, made once at start-up and kept for
// the whole run.
#pragma once

#include <map>
#include <memory>

#include "game/economy/CurrencyRepository.h"
#include "game/economy/ICurrencyService.h"

namespace game {

class CurrencyService final : public ICurrencyService {
public:
    // Reads the three stored counts; the preference store must be installed.
    CurrencyService();

    CurrencyRepository& Get(CurrencyType currencyType) override;

private:
    void Add(CurrencyType type, int defaultCurrencyCount);

    std::map<CurrencyType, std::unique_ptr<CurrencyRepository>> currencyRepositories_;
};

}  // namespace game
