/*
 * Gives each currency type the text used in its stored key; the switch has no default, so a value
 * outside the enumeration, say 7, falls through to the number and gives "7".
 */
#include "game/economy/CurrencyType.h"

namespace game {

std::string CurrencyTypeName(CurrencyType type) {
    switch (type) {
        case CurrencyType::hard_curr:
            return "hard_curr";
        case CurrencyType::soft_curr:
            return "soft_curr";
        case CurrencyType::meta_curr:
            return "meta_curr";
        case CurrencyType::buster_vip_train:
            return "buster_vip_train";
        case CurrencyType::buster_add_max_trains:
            return "buster_add_max_trains";
    }
    return std::to_string(static_cast<int>(type));
}

}  // namespace game
