// LoopType: how the cycles of a looping tween follow each other (numbered as authored data).
#pragma once

namespace engine {

enum class LoopType {
    Restart = 0,      // each cycle starts again from the beginning
    Yoyo = 1,         // every second cycle runs backwards
    Incremental = 2,  // each cycle continues from where the last one ended
};

}  // namespace engine
