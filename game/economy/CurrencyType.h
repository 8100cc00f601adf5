// CurrencyType: the stored quantities the game counts as currencies. The enumerator names are
// part of the stored keys ("currency_amount_" + name), so they keep their exact spelling.
#pragma once

#include <string>

namespace game {

enum class CurrencyType {
    hard_curr = 1,
    soft_curr = 2,
    meta_curr = 3,
    buster_vip_train = 10,
    buster_add_max_trains = 11,
};

// The enumerator's name as text; a value outside the enumeration gives its number.
std::string CurrencyTypeName(CurrencyType type);

}  // namespace game
