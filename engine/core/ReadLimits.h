// ReadLimits: how deep a JSON file may nest and how large each kind of file we read may be.
// The deepest shipped file nests 16 levels (a view); the caps are many times the largest
// shipped file of each kind, so only a broken or hostile file meets them.
#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

// The most bytes a kind of file may hold, and how a refusal names the kind.
struct FileCap {
    std::size_t Bytes = 0;
    std::string_view What;
};

struct ReadLimits {
    // Objects and lists inside one another, the outermost counting as one.
    static constexpr int kJsonDepth = 64;

    static constexpr std::size_t kMiB = std::size_t{1} << 20;
    static constexpr FileCap kTemplate{4 * kMiB, "a view, prefab or scene"};
    static constexpr FileCap kLevel{4 * kMiB, "a level configuration, level file or palette"};
    static constexpr FileCap kMap{16 * kMiB, "a map or layout"};
    static constexpr FileCap kSolution{4 * kMiB, "a solution"};
    static constexpr FileCap kRules{4 * kMiB, "a rules or attribute file"};
    static constexpr FileCap kSound{64 * kMiB, "a sound"};
    static constexpr FileCap kArt{1 * kMiB, "a picture or the list of pictures"};
};

}  // namespace engine
