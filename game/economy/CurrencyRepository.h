// CurrencyRepository: one stored quantity (coins or a booster's stock). It reads its count from
// the preference store once; every change is an addition made in the store itself, so a second
// writer of the store loses nothing, and the count it shows is the one stored.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "game/economy/CurrencyType.h"

namespace game {

class CurrencyRepository {
public:
    // The stored count under "currency_amount_" + the type's name, or `defaultCurrencyCount`
    // when the key is absent. A stored value that is negative or not a whole number reads as
    // the default, with one warning naming the key; construction writes nothing.
    CurrencyRepository(CurrencyType type, int defaultCurrencyCount);
    virtual ~CurrencyRepository() = default;

    CurrencyRepository(const CurrencyRepository&) = delete;
    CurrencyRepository& operator=(const CurrencyRepository&) = delete;

    CurrencyType Type() const { return type_; }
    const std::string& SaveKey() const { return saveKey_; }
    std::int64_t CurrencyCount() const { return currencyCount_; }

    // Adds in the store, in the change under way when there is one. The count stops at the
    // store's ceiling (with a warning) and never goes below 0: a negative value larger than the
    // count changes nothing. A failed write leaves the count as it was.
    void AddCurrency(int value);
    // Takes `value` when IsEnough(value) and the store still holds that much; false and silent
    // otherwise.
    virtual bool TryTakeCurrency(int value);
    // A count of 0 or less is never enough, not even for 0.
    virtual bool IsEnough(int value) const;

    // Raised with the new count after it was stored.
    engine::Event<std::int64_t> OnCurrencyCountChanged;

private:
    std::int64_t ReadStoredCount(int defaultCurrencyCount) const;
    // Adds in the store; true, with the count and listeners told, when it was stored.
    bool StoreAddition(std::int64_t value);

    const CurrencyType type_;
    const std::string saveKey_;
    std::int64_t currencyCount_;
};

}  // namespace game
