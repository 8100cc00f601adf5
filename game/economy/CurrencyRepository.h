// CurrencyRepository: one stored quantity (coins or a booster's stock). It reads its count from
// the preference store once, writes every change back at once and tells its listeners.
#pragma once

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
    int CurrencyCount() const { return currencyCount_; }

    // Nothing clamps the count: a negative value lowers it, below zero too.
    void AddCurrency(int value);
    // Takes `value` when IsEnough(value); false and silent otherwise.
    virtual bool TryTakeCurrency(int value);
    // A count of 0 or less is never enough, not even for 0.
    virtual bool IsEnough(int value) const;

    // Raised with the new count after it was stored.
    engine::Event<int> OnCurrencyCountChanged;

protected:
    void SetCurrencyCount(int count) { currencyCount_ = count; }
    // Stores the count and raises OnCurrencyCountChanged.
    void ReportChange();

private:
    int ReadStoredCount(int defaultCurrencyCount) const;

    const CurrencyType type_;
    const std::string saveKey_;
    int currencyCount_;
};

}  // namespace game
