// Gradient: a colour over 0..1 through keys joined linearly, for colour steps that sample it.
#pragma once

#include <vector>

#include "engine/core/Color.h"

namespace tarnivo {

class Gradient {
public:
    struct Key {
        float time = 0;
        engine::Color color;
    };

    // White throughout.
    Gradient() = default;
    // Keys in any order; they are kept sorted by time.
    explicit Gradient(std::vector<Key> keys);

    // Before the first key and after the last the gradient holds their colours.
    engine::Color Evaluate(float time) const;
    const std::vector<Key>& Keys() const { return keys_; }

private:
    std::vector<Key> keys_;
};

}  // namespace tarnivo
