// Haptics: the installed feedback, or one that does nothing.
#include "engine/audio/Haptics.h"

#include "engine/audio/HapticFeedback.h"

namespace engine {
namespace {

class NoHaptics final : public HapticFeedback {
public:
    void Impact(HapticStrength) override {}
};

}  // namespace

HapticFeedback& Haptics::Feedback() {
    static NoHaptics none;
    return feedback_ ? *feedback_ : none;
}

}  // namespace engine
