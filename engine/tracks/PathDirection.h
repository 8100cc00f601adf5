// PathDirection: which way along a path percents grow (Forward) or shrink (Backward).
#pragma once

namespace engine {

enum class PathDirection : int { Forward = 1, Backward = -1 };

constexpr PathDirection Reversed(PathDirection direction) {
    return direction == PathDirection::Forward ? PathDirection::Backward : PathDirection::Forward;
}

}  // namespace engine
