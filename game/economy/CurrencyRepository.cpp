/*
 * Keeps the amount of one currency in memory and in the preferences. The count is loaded once at
 * construction, with a default for a missing or unusable entry. Later changes pass through
 * ReportChange, which saves the new count before telling listeners.
 */
#include "game/economy/CurrencyRepository.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/prefs/PreferenceStore.h"

namespace game {
namespace {

constexpr const char* kSaveKeyPrefix = "currency_amount_";

}  // namespace

// ReadStoredCount uses saveKey_, so the class must declare that member before currencyCount_:
// members are initialised in declaration order.
CurrencyRepository::CurrencyRepository(CurrencyType type, int defaultCurrencyCount)
    : type_(type),
      saveKey_(kSaveKeyPrefix + CurrencyTypeName(type)),
      currencyCount_(ReadStoredCount(defaultCurrencyCount)) {}

int CurrencyRepository::ReadStoredCount(int defaultCurrencyCount) const {
    const engine::PreferenceStore& prefs = engine::Platform::Preferences();
    if (!prefs.HasKey(saveKey_)) {
        return defaultCurrencyCount;
    }
    // An int reads the same whatever the fallback; anything else reads as the fallback.
    const int stored = prefs.GetInt(saveKey_, 0);
    // A stored 0 gives 0 for both reads and is kept; a value that is no int gives 0 and then 1,
    // and the default is used.
    if (stored == 0 && prefs.GetInt(saveKey_, 1) == 1) {
        engine::Log::Warning(fmt::format("stored currency \"{}\" is not a whole number; read as {}",
                                         saveKey_, defaultCurrencyCount));
        return defaultCurrencyCount;
    }
    if (stored < 0) {
        engine::Log::Warning(fmt::format("stored currency \"{}\" is negative ({}); read as {}",
                                         saveKey_, stored, defaultCurrencyCount));
        return defaultCurrencyCount;
    }
    return stored;
}

void CurrencyRepository::AddCurrency(int value) {
    currencyCount_ += value;
    ReportChange();
}

bool CurrencyRepository::TryTakeCurrency(int value) {
    if (!IsEnough(value)) {
        return false;
    }
    currencyCount_ -= value;
    ReportChange();
    return true;
}

bool CurrencyRepository::IsEnough(int value) const {
    // An empty stock refuses even a request for 0.
    return currencyCount_ > 0 && currencyCount_ >= value;
}

void CurrencyRepository::ReportChange() {
    engine::Platform::Preferences().SetInt(saveKey_, currencyCount_);
    OnCurrencyCountChanged.Invoke(currencyCount_);
}

}  // namespace game
