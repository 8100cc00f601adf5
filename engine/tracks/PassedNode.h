// PassedNode: one node connection a tracer passed during a move.
#pragma once

namespace engine {

class TrackNode;

struct PassedNode {
    TrackNode* node = nullptr;  // valid for the duration of the callback
    int connection = 0;         // index into node->Connections()
    int pointIndex = 0;         // the point of the tracer's path the node sits on
    // The full percent at which it was passed: the point's percent, except that the first point
    // of a closed path reads 1 when it is passed going forward (at the end of the lap).
    double percent = 0;
};

}  // namespace engine
