// HapticStrength: the three strengths of a vibration.
#pragma once

namespace engine {

enum class HapticStrength { Light = 0, Medium = 1, Heavy = 2 };

}  // namespace engine
