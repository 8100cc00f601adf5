// NodeConnection: one place where a track node sits on a path (the path and its point index).
#pragma once

namespace engine {

class SplinePath;

struct NodeConnection {
    // Non-owning; reset to nullptr when the path is destroyed, so the index of every other
    // connection of the node stays the same.
    SplinePath* path = nullptr;
    int pointIndex = 0;
};

}  // namespace engine
