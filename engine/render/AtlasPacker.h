// AtlasPacker: places rectangles of given sizes in one picture, row by row, tallest first, with
// a gap between them so a filtered edge never samples its neighbour.
#pragma once

#include <span>
#include <vector>

namespace engine {

class AtlasPacker {
public:
    struct Size {
        int Width = 0;
        int Height = 0;
    };
    struct Place {
        int X = 0;
        int Y = 0;
    };
    struct Layout {
        // One place for each size, in the order given.
        std::vector<Place> Places;
        int Width = 0;
        int Height = 0;
    };

    static constexpr int kGap = 2;

    // Rows no wider than `width`; a size wider than that gets a row of its own as wide as it.
    static Layout Pack(std::span<const Size> sizes, int width);
};

}  // namespace engine
