// BonusType: a train's bonus kind; authored data stores the number.
#pragma once

namespace game {

enum class BonusType {
    Normal = 0,
    Vip = 1,
};

}  // namespace game
