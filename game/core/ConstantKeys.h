// ConstantKeys: the preference keys and advertisement placements the game uses by name.
#pragma once

namespace game {

struct ConstantKeys {
    static constexpr const char* LevelNumberKey = "actual_level_number";
    static constexpr const char* LevelCountKey = "level_count";
    static constexpr const char* LevelAttemptKey = "level_attempt_";
    static constexpr const char* NoAdsKey = "is_no_ads_active";
    static constexpr const char* AddBufferRewardPlacement = "add_buffer_reward_placement";
    static constexpr const char* ContinueRewardPlacement = "continue_reward_placement";
    static constexpr const char* BonusVipTruckRewardPlacement = "bonus_vip_reward_placement";
    static constexpr const char* BonusAddCountRewardPlacement = "bonus_add_count_reward_placement";
    static constexpr const char* LeaveSaveKey = "leave_time";
    static constexpr const char* EnterSaveKey = "enter_time";
    static constexpr const char* TotalOnlineSaveKey = "total_online_time";
    static constexpr const char* FirstPaymentSaveKey = "first_payment_time";
    static constexpr const char* LastPaymentSaveKey = "last_payment_time";
    static constexpr const char* HapticStatusKey = "haptic_status";
    static constexpr const char* SoundStatusKey = "sound_status";
    // Written once per installation, read by the player attributes.
    static constexpr const char* TimeFromInstallKey = "time_from_install";
    static constexpr const char* InstallVersionKey = "install_version";
    // Who the analytics events are about: a random UUID made with the first-launch record.
    static constexpr const char* InstallIdKey = "install_id";
};

}  // namespace game
