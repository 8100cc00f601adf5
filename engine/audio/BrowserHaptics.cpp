#include "engine/audio/BrowserHaptics.h"

#include <emscripten.h>

namespace {

EM_JS(void, Vibrate, (int milliseconds), {
    if (typeof navigator != 'undefined' && navigator.vibrate) {
        navigator.vibrate(milliseconds);
    }
});

// A phone's motor has one strength: a longer pulse reads as a stronger impact.
int MillisecondsOf(engine::HapticStrength strength) {
    switch (strength) {
        case engine::HapticStrength::Light:
            return 15;
        case engine::HapticStrength::Medium:
            return 35;
        case engine::HapticStrength::Heavy:
            return 70;
    }
    return 0;
}

}  // namespace

namespace engine {

void BrowserHaptics::Impact(HapticStrength strength) {
    Vibrate(MillisecondsOf(strength));
}

}  // namespace engine
