// MapShape: what a level's content must fit on its map: the start trails and, per box feeder,
// its box lines. The map's own code reads it from a map template.
#pragma once

#include <cstdint>
#include <vector>

namespace game {

struct MapShape {
    std::int32_t StartTrailCount = 0;
    // Entry i is the number of box lines of the map's feeder i.
    std::vector<std::int32_t> BoxLineCounts;
};

}  // namespace game
