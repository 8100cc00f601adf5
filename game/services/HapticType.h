// HapticType: the strength of a vibration, weakest first.
#pragma once

namespace game {

enum class HapticType { Light = 0, Medium = 1, Heavy = 2 };

}  // namespace game
