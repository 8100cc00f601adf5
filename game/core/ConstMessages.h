// ConstMessages: the booster message the game shows.
#pragma once

namespace game {

struct ConstMessages {
    static constexpr const char* ActivateVipBuster =
        "Choose a VIP truck: collect bottles out of turn";
};

}  // namespace game
