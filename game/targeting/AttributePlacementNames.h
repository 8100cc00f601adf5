// AttributePlacementNames: the spots in the game at which a targeting rule can be asked.
#pragma once

#include <array>

namespace game {

// Holds the text by which a placement is named, once as a constant for code that asks at one spot
// and once in All for code that goes through the whole set.
struct AttributePlacementNames {
    static constexpr const char* BannerShow = "banner_show";
    static constexpr const char* PlayOnIAP = "play_on_iap";
    // The string has no counterpart to the member's n; the string is what data must match.
    static constexpr const char* PlayOnRVnIAP = "play_on_rv_iap";
    static constexpr const char* LevelTimer = "level_timer";
    static constexpr const char* WinHardMultiply = "win_hard_multiply";
    static constexpr const char* CurrencyCorePins = "currency_core_pins";
    static constexpr const char* RewardedCorePins = "rewarded_core_pins";
    static constexpr const char* DefaultPlayOnRV = "default_play_on_rv";

    // Raise the size with each added name; a size larger than the list leaves null pointers at the
    // end.
    static constexpr std::array<const char*, 8> All{
        BannerShow,      PlayOnIAP,        PlayOnRVnIAP,     LevelTimer,
        WinHardMultiply, CurrencyCorePins, RewardedCorePins, DefaultPlayOnRV};
};

}  // namespace game
