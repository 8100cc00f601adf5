// Gradient: sampling between sorted colour keys.
#include "tarnivo/Gradient.h"

#include <algorithm>

namespace tarnivo {

// Sorts the keys once, so that sampling can walk them in order and blend the first pair whose
// later key is not before the time. The sort is stable, so two keys at one time keep their order
// and form a hard edge.
Gradient::Gradient(std::vector<Key> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
}

engine::Color Gradient::Evaluate(float time) const {
    if (keys_.empty()) {
        return engine::Color::White();
    }
    if (time <= keys_.front().time) {
        return keys_.front().color;
    }
    for (std::size_t i = 1; i < keys_.size(); ++i) {
        const Key& a = keys_[i - 1];
        const Key& b = keys_[i];
        if (time <= b.time) {
            const float span = b.time - a.time;
            // Between keys at 0.2 and 0.6, time 0.3 gives 0.1 / 0.4, a quarter of the way to the
            // later colour.
            return engine::Color::Lerp(a.color, b.color, span > 0 ? (time - a.time) / span : 1);
        }
    }
    return keys_.back().color;
}

}  // namespace tarnivo
