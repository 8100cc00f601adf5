// LoadDurationValue: the nominal length of the loading screen, in seconds.
#pragma once

namespace game {

struct LoadDurationValue {
    float Duration = 0;
};

}  // namespace game
