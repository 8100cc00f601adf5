// AtlasPacker: shelves are enough for a few dozen sprites; sorting by height keeps each shelf's
// waste small.
#include "engine/render/AtlasPacker.h"

#include <algorithm>
#include <numeric>

namespace engine {

AtlasPacker::Layout AtlasPacker::Pack(std::span<const Size> sizes, int width) {
    Layout layout;
    layout.Places.resize(sizes.size());
    std::vector<std::size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Equal heights fall back to the index because std::sort does not keep the order of equals;
    // the same sizes thus give the same layout everywhere.
    std::sort(order.begin(), order.end(), [&sizes](std::size_t a, std::size_t b) {
        return sizes[a].Height != sizes[b].Height ? sizes[a].Height > sizes[b].Height : a < b;
    });
    int x = kGap;
    int y = kGap;
    int rowHeight = 0;
    for (const std::size_t i : order) {
        const Size size = sizes[i];
        // The first test keeps a too-wide size from leaving an empty row behind. With width 20 and
        // two 8 by 8 sizes, the first sits at x 2 and moves x to 12; 12 + 8 + 2 exceeds 20, so the
        // second goes to (2, 12).
        if (x > kGap && x + size.Width + kGap > width) {
            x = kGap;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        layout.Places[i] = {x, y};
        x += size.Width + kGap;
        rowHeight = std::max(rowHeight, size.Height);
        // x already includes the gap after the last size, so the width has its right margin.
        layout.Width = std::max(layout.Width, x);
    }
    layout.Height = y + rowHeight + kGap;
    return layout;
}

}  // namespace engine
