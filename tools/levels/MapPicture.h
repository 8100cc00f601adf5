// MapPicture: a plain drawing of a map for level authors: paths with their direction, nodes
// with their names, switches with their bridges, and trigger and solid volumes.
#pragma once

#include <filesystem>
#include <string>

namespace engine {
class ResourceStore;
}

namespace tools {

class MapPicture {
public:
    static constexpr int kWidth = 1080;
    static constexpr int kHeight = 1920;

    // Builds the map through the game's own loader (so a broken map is refused with its
    // message) and draws it with the software renderer into a PNG at `out`.
    static bool Draw(engine::ResourceStore& resources, const std::string& mapName,
                     const std::string& title, const std::filesystem::path& out,
                     std::string* error);
};

}  // namespace tools
