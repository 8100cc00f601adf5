/*
 * Holds one currency's count in memory, backed by a preference key made from the currency's name.
 * Construction reads the stored count or falls back to the default. Additions and withdrawals both
 * go through one signed addition to the store, and listeners hear the new count after it succeeds.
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

CurrencyRepository::CurrencyRepository(CurrencyType type, int defaultCurrencyCount)
    : type_(type),
      saveKey_(kSaveKeyPrefix + CurrencyTypeName(type)),
      currencyCount_(ReadStoredCount(defaultCurrencyCount)) {}

std::int64_t CurrencyRepository::ReadStoredCount(int defaultCurrencyCount) const {
    const engine::PreferenceStore& prefs = engine::Platform::Preferences();
    if (!prefs.HasKey(saveKey_)) {
        return defaultCurrencyCount;
    }
    // A count reads the same whatever the fallback; anything else reads as the fallback.
    const std::int64_t stored = prefs.GetCount(saveKey_, 0);
    // Two reads with different fallbacks tell a real 0 from an unreadable value: a stored 0 gives
    // 0 both times, an unreadable one gives 0 and then 1.
    if (stored == 0 && prefs.GetCount(saveKey_, 1) == 1) {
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

bool CurrencyRepository::StoreAddition(std::int64_t value) {
    // A key with no count yet holds what this repository shows: the default or a read fallback.
    const std::optional<std::int64_t> stored =
        engine::Platform::Preferences().AddToCount(saveKey_, value, currencyCount_);
    // On failure the count in memory stays as it was and no listener is called.
    if (!stored) {
        return false;
    }
    currencyCount_ = *stored;
    OnCurrencyCountChanged.Invoke(currencyCount_);
    return true;
}

void CurrencyRepository::AddCurrency(int value) {
    StoreAddition(value);
}

bool CurrencyRepository::TryTakeCurrency(int value) {
    // Taking 20 from 50 adds -20 and leaves 30; a count that is too small never reaches the store.
    return IsEnough(value) && StoreAddition(-static_cast<std::int64_t>(value));
}

bool CurrencyRepository::IsEnough(int value) const {
    // An empty balance is never enough, not even for a value of 0.
    return currencyCount_ > 0 && currencyCount_ >= value;
}

}  // namespace game
