/*
 * Fills a map with one repository for each supported type while it is constructed and hands out
 * references into it, so a lookup creates nothing and a reference holds as long as the service
 * lives.
 */
#include "game/economy/CurrencyService.h"

#include "game/core/ConstantValues.h"

namespace game {
namespace {

constexpr int kStartingCoins = 0;

}  // namespace

CurrencyService::CurrencyService() {
    Add(CurrencyType::hard_curr, kStartingCoins);
    Add(CurrencyType::buster_vip_train, ConstantValues::DefaultCountBusters);
    Add(CurrencyType::buster_add_max_trains, ConstantValues::DefaultCountBusters);
}

void CurrencyService::Add(CurrencyType type, int defaultCurrencyCount) {
    // emplace ignores a type that is already in the map, so the first default given for a type
    // stands.
    currencyRepositories_.emplace(type,
                                  std::make_unique<CurrencyRepository>(type, defaultCurrencyCount));
}

CurrencyRepository& CurrencyService::Get(CurrencyType currencyType) {
    return *currencyRepositories_.at(currencyType);
}

}  // namespace game
