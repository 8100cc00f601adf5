// TrackNode: connections kept in step with the paths they sit on.
#include "engine/tracks/TrackNode.h"

#include <stdexcept>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/tracks/SplinePath.h"

namespace engine {

// Records the link on both sides: here as a path and point, and in the path as a node and
// connection index. The point is checked before either list changes, so a bad index leaves both
// untouched.
int TrackNode::AddConnection(SplinePath& path, int pointIndex) {
    if (pointIndex < 0 || pointIndex >= path.PointCount()) {
        throw std::out_of_range("node '" + Object().Name() + "': path '" + path.Object().Name() +
                                "' has no point " + std::to_string(pointIndex) + " (it has " +
                                std::to_string(path.PointCount()) + ")");
    }
    // Connections are never erased, only their path is cleared, so an index handed out keeps its
    // meaning.
    const int index = static_cast<int>(connections_.size());
    connections_.push_back({&path, pointIndex});
    path.AttachNode(*this, index, pointIndex);
    return index;
}

int TrackNode::ConnectionIndexOf(const SplinePath& path) const {
    for (std::size_t i = 0; i < connections_.size(); ++i) {
        if (connections_[i].path == &path) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void TrackNode::ForgetPath(const SplinePath& path) {
    for (NodeConnection& connection : connections_) {
        if (connection.path == &path) {
            connection.path = nullptr;
        }
    }
}

// Each path still alive drops its links to this node, so it keeps no dangling pointer.
TrackNode::~TrackNode() {
    for (NodeConnection& connection : connections_) {
        if (connection.path) {
            connection.path->DetachNode(*this);
            // DetachNode has already removed all links to this node, so clearing every connection
            // on that path keeps the loop from detaching from it again.
            ForgetPath(*connection.path);
        }
    }
}

}  // namespace engine
