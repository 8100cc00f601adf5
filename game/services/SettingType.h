// SettingType: which setting a toggle button switches.
#pragma once

namespace game {

enum class SettingType { Haptic = 0, Sound = 1 };

}  // namespace game
