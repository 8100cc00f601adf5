// Haptics: the process-wide haptic feedback. The application installs the controller rumble;
// with nothing installed an impact does nothing.
#pragma once

namespace engine {

class HapticFeedback;

class Haptics {
public:
    static HapticFeedback& Feedback();
    // The feedback must outlive its installation; nullptr uninstalls it.
    static void Install(HapticFeedback* feedback) { feedback_ = feedback; }

private:
    static inline HapticFeedback* feedback_ = nullptr;
};

}  // namespace engine
