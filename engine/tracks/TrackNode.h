// TrackNode: a place on the track where paths meet; each connection is a path and a point index.
// What a node does (junction switch, markers, waiting path) is told by the other components on
// its object, found with GetComponent.
#pragma once

#include <vector>

#include "engine/core/SceneBehaviour.h"
#include "engine/tracks/NodeConnection.h"

namespace engine {

class TrackNode : public SceneBehaviour {
public:
    TrackNode() = default;
    // Leaves its paths, also when its object never became active.
    ~TrackNode() override;

    // Returns the new connection's index. Throws std::out_of_range naming the node and the path
    // when the path has no such point.
    int AddConnection(SplinePath& path, int pointIndex);
    const std::vector<NodeConnection>& Connections() const { return connections_; }
    // The index of the first connection on `path`, or -1 when the node has none there.
    int ConnectionIndexOf(const SplinePath& path) const;

private:
    friend class SplinePath;

    void ForgetPath(const SplinePath& path);

    std::vector<NodeConnection> connections_;
};

}  // namespace engine
